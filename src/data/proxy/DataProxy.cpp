/*
 * Applies the rules for spending and earning coins, diamonds and energy, and for raising aircraft,
 * player and weapon levels. A purchase or upgrade runs its checks first, then changes the record,
 * saves it and publishes DataChange; a refusal happens before the first change. AddCoin and
 * SpendCoin are building blocks that leave saving and publishing to their caller. Balances, player
 * levels and the two reference times, for idle income and for energy, live in the shared
 * GameLocalData, while aircraft and weapon levels have records of their own. OnUpdate drives the
 * store and, on the home screen, the energy recharge, which is worked out from elapsed clock time.
 */
#include "data/proxy/DataProxy.h"

#include "data/GameClock.h"
#include "data/formula/FormulaUtil.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/BookData.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrine {

namespace {
// Stands for a price that cannot be looked up. Infinity is above any finite coin balance, so the
// ordinary price check refuses the upgrade without a special case.
constexpr float kUnaffordable = std::numeric_limits<float>::infinity();
// The daily task id that gains one point for each completed upgrade, whether of the aircraft, the
// player or a weapon.
constexpr int32_t kTaskUpgrade = 3;

// Guards the exchanges before their balance check. A negative amount would pass that check and
// then add diamonds when subtracted, and NaN would pass because comparing it is false. A rejected
// amount is only logged; the player gets no Error event.
bool UsableAmount(float amount, const char* what) {
    if (std::isfinite(amount) && amount > 0) return true;
    Log::Warning(std::string(what) + ": refusing the amount " + std::to_string(amount));
    return false;
}
} // namespace

// The channel starts as a NoStoreChannel, so the pointer is never null before SetPurchaseChannel
// is called.
DataProxy::DataProxy() : mPurchaseChannel(std::make_unique<NoStoreChannel>()) {}
DataProxy::~DataProxy() = default;

// --- records ------------------------------------------------------------------------------------

GameLocalData& DataProxy::localData() const {
    // The records are shared singletons, so the reference stays writable even though this method
    // is const. Const methods of the proxy can therefore still reach a record that may be changed.
    return GameLocalData::Instance();
}
AircraftLevelData& DataProxy::aircraftLevelData() const {
    return AircraftLevelData::Instance();
}
WeaponLevelData& DataProxy::weaponLevelData() const {
    return WeaponLevelData::Instance();
}
BookData& DataProxy::bookData() const {
    return BookData::Instance();
}
DailyTaskData& DataProxy::dailyTaskData() const {
    return DailyTaskData::Instance();
}
SkinData& DataProxy::skinData() const {
    return SkinData::Instance();
}
PlantData& DataProxy::plantData() const {
    return PlantData::Instance();
}
void DataProxy::SaveLocalData() {
    localData().Save();
}
void DataProxy::SaveAircraftLevelData() {
    aircraftLevelData().Save();
}
void DataProxy::SaveWeaponLevelData() {
    weaponLevelData().Save();
}
void DataProxy::SaveBookData() {
    bookData().Save();
}
void DataProxy::SaveDailyTaskData() {
    dailyTaskData().Save();
}
void DataProxy::SavePlantData() {
    plantData().Save();
}

void DataProxy::DispatchEvent(EventGameData::Action action, std::string_view errorMsg) {
    EventBus::Dispatch(EventGameData::Get(action, errorMsg));
}

void DataProxy::Refuse(std::string_view key) {
    DispatchEvent(EventGameData::Error, LT::Get(key));
}

// The store is pumped on every update, but energy only on the home screen. Nothing is lost in
// between, because UpdateEnergy measures from lastEnergyTicks and catches up on the next home
// update.
void DataProxy::OnUpdate() {
    ProxyBase<DataProxy>::OnUpdate();
    PumpStore();
    if (DataServices::InHome()) UpdateEnergy();
}

void DataProxy::PumpStore() {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    prefs.Pump();
    // Shown over the main screen, where the player looks at their progress.
    if (!mSaveNoticeShown && prefs.savingBlocked() && DataServices::InHome()) {
        // Set only when the notice is really shown. Saving that becomes blocked during a battle is
        // therefore still reported once the player is back home, and then not again in this run.
        mSaveNoticeShown = true;
        DataServices::ShowToast(LT::Get("SAVE_NOT_POSSIBLE_NOW"));
    }
}

// --- currencies -----------------------------------------------------------------------------------

float DataProxy::coin() const {
    return localData().coin;
}
float DataProxy::diamond() const {
    return localData().diamond;
}
bool DataProxy::noAd() const {
    return localData().noAd;
}

void DataProxy::AddCoin(float count) {
    localData().coin += count;
}

// Also adds the price to coinsSpent, so an upgrade paid by changing the coin field directly would
// be missing from the run report.
void DataProxy::SpendCoin(float cost) {
    localData().coin -= cost;
    coinsSpent += cost;
}

// Fractions are dropped toward zero: 2.9 adds 2 diamonds and 0.5 adds none.
void DataProxy::AddDiamondQuiet(float count) {
    localData().diamond += std::trunc(count);
}

void DataProxy::AddDiamond(float count) {
    AddDiamondQuiet(count);
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

void DataProxy::AddDiamondWithEffect(float count) {
    AddDiamond(count);
    // Truncated the same way as the balance, so the effect shows the number of diamonds that was
    // really added.
    DataServices::PlayResAdd(ResType::Diamond, std::trunc(count));
}

void DataProxy::ExchangeCoin(float diamondCount) {
    if (!UsableAmount(diamondCount, "ExchangeCoin")) return;
    if (diamondCount > diamond()) {
        Refuse("EXCHANGE_DIAMOND_NOT_ENOUGH");
        return;
    }
    const TableConst& c = CT::table();
    // The rate is worked out before anything is taken, so a broken formula costs no diamonds.
    std::optional<float> rate = FormulaUtil::TryExpresso(c.formulaArgsCoinExchange());
    // An empty result means the formula gave no value. Infinity or NaN must stop here as well,
    // since adding either to the coins would spoil the saved balance for good.
    if (!rate || !std::isfinite(*rate)) {
        Refuse("FORMULA_INVALID");
        return;
    }
    localData().diamond -= diamondCount;
    // With a rate of 50, 3 diamonds add 150 coins.
    localData().coin = *rate * diamondCount + localData().coin;
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

void DataProxy::ExchangeEnergy(float diamondCount) {
    if (!UsableAmount(diamondCount, "ExchangeEnergy")) return;
    if (diamondCount > diamond()) {
        Refuse("EXCHANGE_DIAMOND_NOT_ENOUGH");
        return;
    }
    const TableConst& c = CT::table();
    localData().diamond -= diamondCount;
    // With energyExchange at 5, 4 diamonds give 20 energy. If that lifts the player above the
    // maximum, the timed recharge stays paused until energy falls below it again.
    int32_t amount = c.energyExchange() * static_cast<int32_t>(diamondCount);
    localData().energy += amount; // no cap: bought energy may pass the maximum
    DataServices::PlayResAdd(ResType::Energy, static_cast<float>(amount));
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// --- aircraft and player upgrades ---------------------------------------------------------------

void DataProxy::UpgradeLevel(Upgrade which) {
    int32_t level = 0, maxLevel = 0;
    float cost = kUnaffordable;
    switch (which) {
    case Upgrade::FirePower:
        level = firePowerLevel(), maxLevel = firePowerMaxLevel();
        break;
    case Upgrade::FireSpeed:
        level = fireSpeedLevel(), maxLevel = fireSpeedMaxLevel();
        break;
    case Upgrade::CoinValue:
        level = coinValueLevel(), maxLevel = coinValueMaxLevel();
        break;
    case Upgrade::CoinIncome:
        level = coinIncomeLevel(), maxLevel = coinIncomeMaxLevel();
        break;
    }
    if (level >= maxLevel) {
        Refuse("ALREADY_LEVEL_MAX");
        return;
    }
    switch (which) {
    case Upgrade::FirePower:
        cost = firePowerUpCost();
        break;
    case Upgrade::FireSpeed:
        cost = fireSpeedUpCost();
        break;
    case Upgrade::CoinValue:
        cost = coinValueUpCost();
        break;
    case Upgrade::CoinIncome:
        cost = coinIncomeUpCost();
        break;
    }
    // A row's cost is the price of leaving that level; equal coins suffice.
    if (!(cost <= coin())) {
        Refuse("UPGRADE_LACK_OF_COIN");
        return;
    }
    SpendCoin(cost);
    // Fire power and fire speed belong to the skin in use, so another skin keeps its own levels.
    // The two coin levels belong to the player and sit in the local record.
    int32_t skin = curUsedSkin();
    switch (which) {
    case Upgrade::FirePower:
        aircraftLevelData().SetPowerLevel(skin, level + 1);
        break;
    case Upgrade::FireSpeed:
        aircraftLevelData().SetSpeedLevel(skin, level + 1);
        break;
    case Upgrade::CoinValue:
        localData().coinValueLevel = level + 1;
        break;
    case Upgrade::CoinIncome:
        localData().coinIncomeLevel = level + 1;
        break;
    }
    AddDailyTaskProgress(kTaskUpgrade, 1);
    SaveLocalData();
    // Coin upgrades leave the aircraft record untouched, so only the two fire upgrades write it.
    // Both saves come before the event, so listeners react to a state that has already been handed
    // to the records for saving.
    if (which == Upgrade::FirePower || which == Upgrade::FireSpeed) SaveAircraftLevelData();
    DispatchEvent(EventGameData::DataChange);
}

void DataProxy::FirePowerUp() {
    UpgradeLevel(Upgrade::FirePower);
}
void DataProxy::FireSpeedUp() {
    UpgradeLevel(Upgrade::FireSpeed);
}
void DataProxy::CoinValueLevelUp() {
    UpgradeLevel(Upgrade::CoinValue);
}
void DataProxy::CoinIncomeLevelUp() {
    UpgradeLevel(Upgrade::CoinIncome);
}

// --- weapon levels --------------------------------------------------------------------------------

namespace {
// Works for both weapon level tables. An empty table gives 0, which makes the weapon count as
// being at its maximum.
template <class Row> int32_t MaxLevelOf(int32_t weapon) {
    // The row with the largest key wins (key = level for this weapon's rows, 0 for others); the
    // first such row in table order. With no row for the weapon that is the first row.
    const Row* best = nullptr;
    int32_t bestKey = 0;
    for (const Row& row : Row::GetAll()) {
        int32_t key = row.weaponId() == weapon ? row.level() : 0;
        // The null test takes the first row even when its key is 0. For weapon 2 and rows (weapon
        // 1, level 9), (2, 1), (2, 2), the keys are 0, 1, 2 and the result is 2; the 9 of the
        // other weapon does not count.
        if (!best || key > bestKey) best = &row, bestKey = key;
    }
    return best ? best->level() : 0;
}

// Price of leaving the given level. A missing row is logged and priced as unaffordable, so a gap
// in the table blocks the upgrade instead of making it free.
template <class Row> float UpCostOf(int32_t weapon, int32_t level) {
    const Row* row = Row::Get([&](const Row& r) { return r.weaponId() == weapon && r.level() == level; });
    if (!row) {
        Log::Error(std::string(Row::kTableName) + " has no row for weapon " + std::to_string(weapon) +
                   " level " + std::to_string(level));
        return kUnaffordable;
    }
    return row->upCost();
}
} // namespace

int32_t DataProxy::WeaponMaxLevel(bool speed) const {
    return speed ? MaxLevelOf<TableWeaponSpeedLevel>(weaponId())
                 : MaxLevelOf<TableWeaponPowerLevel>(weaponId());
}

// Not const, because asking for the trial weapon can choose and save an offer. An offer alone does
// not raise the level: the trial must have begun and its weapon must be the equipped one.
int32_t DataProxy::WeaponLevel(bool speed) {
    int32_t weapon = weaponId();
    if (GetTrialWeaponID() == weapon && IsInTrial()) return WeaponMaxLevel(speed);
    return speed ? weaponLevelData().GetSpeedLevel(weapon) : weaponLevelData().GetPowerLevel(weapon);
}

float DataProxy::WeaponUpCost(bool speed) {
    int32_t level = WeaponLevel(speed);
    return speed ? UpCostOf<TableWeaponSpeedLevel>(weaponId(), level)
                 : UpCostOf<TableWeaponPowerLevel>(weaponId(), level);
}

int32_t DataProxy::weaponSpeedLevel() {
    return WeaponLevel(true);
}
int32_t DataProxy::weaponSpeedMaxLevel() const {
    return WeaponMaxLevel(true);
}
float DataProxy::weaponSpeedUpCost() {
    return WeaponUpCost(true);
}
int32_t DataProxy::weaponPowerLevel() {
    return WeaponLevel(false);
}
int32_t DataProxy::weaponPowerMaxLevel() const {
    return WeaponMaxLevel(false);
}
float DataProxy::weaponPowerUpCost() {
    return WeaponUpCost(false);
}

// Checks the weapon's own maximum, then the aircraft's level, then the price, and the first
// failure decides the message. During a trial of the equipped weapon the level reads as the
// maximum, so the call stops at the first check and no coins go into a borrowed level.
void DataProxy::WeaponLevelUp(bool speed) {
    int32_t level = WeaponLevel(speed);
    if (level >= WeaponMaxLevel(speed)) {
        Refuse("ALREADY_LEVEL_MAX");
        return;
    }
    // A weapon level never passes the aircraft's level of the same kind.
    if (level >= (speed ? fireSpeedLevel() : firePowerLevel())) {
        Refuse(speed ? "CANNOT_EXCEED_FIRE_SPEED_LEVEL" : "CANNOT_EXCEED_FIRE_POWER_LEVEL");
        return;
    }
    float cost = WeaponUpCost(speed);
    if (!(cost <= coin())) {
        Refuse("UPGRADE_LACK_OF_COIN");
        return;
    }
    SpendCoin(cost);
    if (speed)
        weaponLevelData().SetSpeedLevel(weaponId(), level + 1);
    else
        weaponLevelData().SetPowerLevel(weaponId(), level + 1);
    AddDailyTaskProgress(kTaskUpgrade, 1);
    SaveLocalData();
    SaveWeaponLevelData();
    DispatchEvent(EventGameData::DataChange);
}

void DataProxy::WeaponSpeedLevelUp() {
    WeaponLevelUp(true);
}
void DataProxy::WeaponPowerLevelUp() {
    WeaponLevelUp(false);
}

// --- idle income ----------------------------------------------------------------------------------

bool DataProxy::isCoinIncomePoolFull() const {
    const TableConst& c = CT::table();
    // The same limit at which coinIncomeTotal stops counting, so a full pool no longer grows.
    return GameClock::SecondsSince(localData().lastTakeIncomeTicks) >= c.coinIncomeMaxDuration();
}

float DataProxy::coinIncomeTotal() {
    // Zero marks a pool that was never started. Without a start time, the first read would count
    // from tick 0 and could pay out a full pool.
    if (localData().lastTakeIncomeTicks == 0) {
        localData().lastTakeIncomeTicks = GameClock::NowTicks();
        SaveLocalData();
    }
    const TableConst& c = CT::table();
    // A clock set back must not make the pool negative.
    double seconds = std::max(0.0, GameClock::SecondsSince(localData().lastTakeIncomeTicks));
    // Income per second times the waiting time, capped at the maximum duration. At 2 coins per
    // second and a cap of 3600 seconds, 5000 seconds away give 7200 coins.
    return coinIncome() * static_cast<float>(std::min<double>(c.coinIncomeMaxDuration(), seconds));
}

void DataProxy::TakeIncomeCoins(float multiple) {
    // The total must be read before the start time is reset, or the pool would already be empty.
    // The multiple scales only the payout, not the time counted.
    float x = coinIncomeTotal();
    localData().lastTakeIncomeTicks = GameClock::NowTicks();
    AddCoin(x * multiple);
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// --- energy ---------------------------------------------------------------------------------------

int32_t DataProxy::energy() const {
    return localData().energy;
}

int32_t DataProxy::maxEnergy() const {
    const TableConst& c = CT::table();
    return c.energyMax();
}

int32_t DataProxy::energyRechargeRemain() const {
    const TableConst& c = CT::table();
    if (isEnergyMax()) return 0;
    double since = GameClock::SecondsSince(localData().lastEnergyTicks);
    double remain = c.energyRecoverInterval() - std::trunc(since);
    // With an interval of 300 and 120.7 seconds passed, 180 remain. The clamp keeps the countdown
    // at 300 if the clock was set back, and at 0 if a point is overdue but not yet added.
    return static_cast<int32_t>(std::clamp(remain, 0.0, static_cast<double>(c.energyRecoverInterval())));
}

void DataProxy::UpdateEnergy() {
    const TableConst& c = CT::table();
    GameLocalData& d = localData();
    int64_t now = GameClock::NowTicks();
    if (isEnergyMax()) {
        // While full the reference time moves along, so recharge counts from the moment it drops.
        d.lastEnergyTicks = now;
        // Saves and publishes only on the update that first finds energy full; otherwise a full
        // player would cause a save on every home update.
        if (!isLastEnergyMax) {
            SaveLocalData();
            DispatchEvent(EventGameData::DataChange);
        }
    } else {
        double s = static_cast<double>(now - d.lastEnergyTicks) / GameClock::kTicksPerSecond;
        int32_t interval = c.energyRecoverInterval();
        if (interval <= 0) {
            // This branch keeps the division below away from zero. It can be reached on many
            // updates, so the static flag limits the log to one line per run.
            static bool sReported = false;
            if (!sReported) Log::Error("energyRecoverInterval is not positive; energy refills at once");
            sReported = true;
            d.lastEnergyTicks = now;
            AddEnergy(maxEnergy() - energy());
        } else if (s >= interval) {
            // With an interval of 300 and 750 seconds passed, n is 2 and r is 150. The reference
            // time moves to 150 seconds ago, so the next point is due in another 150 seconds.
            double n = std::floor(s / interval);
            double r = s - n * interval;
            // The part-finished interval carries over.
            d.lastEnergyTicks = now - static_cast<int64_t>(r) * GameClock::kTicksPerSecond;
            double room = static_cast<double>(maxEnergy() - energy());
            // Recharge stops at the maximum: 2 points earned with room for 1 add 1. Taking the
            // minimum as doubles also keeps a very long absence from overflowing the integer.
            AddEnergy(static_cast<int32_t>(std::min(n, room)));
        }
    }
    // Read again after the refill, so a refill that reaches the maximum, already saved by
    // AddEnergy, is not saved and published a second time on the next update.
    isLastEnergyMax = isEnergyMax();
}

// Applies no cap itself. UpdateEnergy limits its count beforehand, while a battle win may push
// energy past the maximum.
void DataProxy::AddEnergy(int32_t count) {
    localData().energy += count;
    Log::Info("-----AddEnergy  " + std::to_string(count) + "     " + std::to_string(localData().energy));
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

void DataProxy::CostEnergy(int32_t count) {
    localData().energy -= count;
    Log::Info("-----CostEnergy  " + std::to_string(count) + "     " + std::to_string(localData().energy));
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

} // namespace tavrine
