// Daily sign-in, daily tasks, the virus book, VIP, skins, the shop, the tutorial step and the
// energy drawer.
#include "data/GameClock.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "data/records/BookData.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "data/records/SkinData.h"
#include "engine/core/Log.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableDailySign.h"
#include "tables/TableDailyTask.h"
#include "tables/TableShop.h"
#include "tables/TableSkin.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
constexpr int32_t kTaskCollect = 6;
constexpr int64_t kVipTicks = 604800LL * GameClock::kTicksPerSecond;
constexpr float kVipDailyDiamonds = 5;

// Element i of a constants array, or fallback beyond it.
int32_t At(const std::vector<int>& array, int32_t i, int32_t fallback = 0) {
    return i >= 0 && static_cast<size_t>(i) < array.size() ? array[static_cast<size_t>(i)] : fallback;
}

bool NewDaySince(int64_t dateTicks) {
    return GameClock::DaysBetween(dateTicks, GameClock::NowTicks()) >= 1;
}
} // namespace

// --- daily sign-in --------------------------------------------------------------------------------

int32_t DataProxy::signDays() const {
    // The day last signed, from 1 to 7 once DailySign has run.
    return localData().signDays;
}

// DailySign stamps today's date, which closes this test until the next day.
bool DataProxy::CanDailySign() const {
    return NewDaySince(localData().lastSignDateTicks);
}

// Pays the row of the stored day, then moves the day on: 6 becomes 7, 7 returns to 1, and a
// negative saved value is brought into 1 to 7. The multiple applies to coins only. A refused
// sign-in raises an Error event and leaves the record untouched.
void DataProxy::DailySign(float multiple) {
    if (!CanDailySign()) {
        DispatchEvent(EventGameData::Error, "DAILY_SIGN_CANT_SIGN");
        return;
    }
    GameLocalData& d = localData();
    int32_t day = d.signDays;
    const TableDailySign* row = TableDailySign::Get(day);
    float coins = 0;
    // Type 2 rows pay coins and type 1 rows pay diamonds.
    if (row && row->type() == 2) {
        // Worked out before the day is taken, so a broken formula leaves the sign-in for later.
        const TableConst& c = CT::table();
        std::optional<float> factor = FormulaUtil::TryExpresso(c.formulaArgsDailySignCoin());
        if (!factor) {
            DispatchEvent(EventGameData::Error, "DAILY_SIGN_CANT_SIGN");
            return;
        }
        // A row count of 100 with multiple 2 and formula factor 1.5 pays 300 coins.
        coins = row->count() * multiple * *factor;
    }
    // Missed days do not reset the cycle.
    d.signDays = (day % 7 + 7) % 7 + 1;
    d.lastSignDateTicks = GameClock::Today();
    if (row && row->type() == 2) {
        AddCoin(coins);
    } else if (row && row->type() == 1) {
        float n = std::trunc(row->count()); // diamonds are not multiplied
        AddDiamondQuiet(n);
        DataServices::PlayResAdd(ResType::Diamond, n);
    } else if (!row) {
        // The day has already been taken here, so a gap in the table costs one reward but does not
        // block the cycle.
        Log::Error("TableDailySign has no row for day " + std::to_string(day));
    }
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// --- daily tasks ------------------------------------------------------------------------------------

bool DataProxy::CheckDailyTaskRefresh() {
    // Returns true only when a new day was started. The stamp and the emptied map are saved
    // together at once, so a second call the same day changes nothing.
    DailyTaskData& t = dailyTaskData();
    if (!NewDaySince(t.lastLogInTicks)) return false;
    t.lastLogInTicks = GameClock::Today();
    t.ResetMap();
    SaveDailyTaskData();
    return true;
}

void DataProxy::AddDailyTaskProgress(int32_t id, int32_t progress) {
    // Progress belongs to today's map: start the new day's map first, so the day's first visit to
    // the task screen does not wipe what was done before it.
    CheckDailyTaskRefresh();
    // Fetched after the refresh, so the progress lands in the new day's map.
    DailyTaskData& t = dailyTaskData();
    t.taskMap[id] += progress;
    // Task 6 is done once every other task's reward (ids 2..n) has been collected.
    int32_t n = static_cast<int32_t>(TableDailyTask::GetAll().size());
    bool all = true;
    for (int32_t task = 2; task <= n && all; ++task)
        all = IsCompletedDailyTask(task);
    if (all) t.taskMap[kTaskCollect] = 1;
    SaveDailyTaskData();
}

// Looks the task up without inserting it. A task not yet touched today reads as zero.
int32_t DataProxy::GetDailyTaskProgress(int32_t id) const {
    const auto& map = dailyTaskData().taskMap;
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

// Completed here means that the reward was collected, not that the progress reached its goal.
bool DataProxy::IsCompletedDailyTask(int32_t id) const {
    const auto& map = dailyTaskData().recordMap;
    auto it = map.find(id);
    return it != map.end() && it->second;
}

// A row with diamonds pays those and its coins are ignored. Otherwise coins grow with the level:
// level 5 with a coin value of 3 gives 1500. AddDailyTaskRecord repeats this formula when it pays,
// so the two must change together or the screen will show a different amount.
int32_t DataProxy::GetDailyTaskRewardValue(int32_t id) const {
    const TableDailyTask* row = TableDailyTask::Get(id);
    if (!row) return 0;
    if (row->diamind() != 0) return row->diamind();
    return gameLevel() * row->coin() * 100;
}

void DataProxy::AddDailyTaskRecord(int32_t id) {
    const TableDailyTask* row = TableDailyTask::Get(id);
    if (!row) {
        Log::Error("AddDailyTaskRecord: TableDailyTask has no row " + std::to_string(id));
        return;
    }
    CheckDailyTaskRefresh(); // the record goes into today's map, which a later progress keeps
    // A second tap on the same reward must not pay twice.
    if (IsCompletedDailyTask(id)) {
        Log::Warning("The reward of daily task " + std::to_string(id) + " was already collected");
        return;
    }
    // Marked before the progress call, because AddDailyTaskProgress reads these records to decide
    // whether the collecting task is done. In the other order it would miss the reward being
    // collected now.
    dailyTaskData().recordMap[id] = true;
    AddDailyTaskProgress(kTaskCollect, 1);
    if (row->diamind() != 0) {
        AddDiamondQuiet(static_cast<float>(row->diamind()));
        DataServices::PlayResAdd(ResType::Diamond, static_cast<float>(row->diamind()));
    } else {
        int32_t amount = gameLevel() * row->coin() * 100;
        AddCoin(static_cast<float>(amount));
        DataServices::PlayResAdd(ResType::Coin, static_cast<float>(amount));
    }
    // The reward and the record of it live in separate saves, so both are written.
    SaveLocalData();
    SaveDailyTaskData();
    DispatchEvent(EventGameData::DataChange);
}

// --- virus book -------------------------------------------------------------------------------------

void DataProxy::BookAddCollectCount(int32_t virusID) {
    // The first collected virus creates its entry, and that entry is what BookIsUnlock tests. This
    // method itself requests no save and raises no event.
    BookData& b = bookData();
    if (!b.Exist(virusID)) b.Set(virusID, 0);
    b.Add(virusID, 1);
}

bool DataProxy::BookIsUnlock(int32_t virusID) const {
    return bookData().Exist(virusID);
}
int32_t DataProxy::BookGetCollectCount(int32_t virusID) const {
    return bookData().Get(virusID);
}

// The index points at the next milestone to pay. A milestone needs both a kill count and a reward,
// so the shorter list sets the end: with 5 counts and 4 rewards, index 4 is already past the last.
bool DataProxy::IsBookCollectMax(int32_t virusID) const {
    const TableConst& c = CT::table();
    // The floor at zero comes before the cast, since a negative index would turn into a huge
    // size_t and look finished.
    size_t i = static_cast<size_t>(std::max(0, bookData().GetIndex(virusID)));
    return i >= c.bookVirusCollectKillCount().size() || i >= c.bookVirusCollectRewardDiamond().size();
}

// Lower end of the current milestone's range, with GetBookCountEnd as the upper end. With kill
// counts 10, 30 and 60 and index 1, the range runs from 10 to 30. Before the first milestone is
// paid it begins at zero, and after the last both ends are zero.
int32_t DataProxy::GetBookCountBegin(int32_t virusID) const {
    int32_t i = bookData().GetIndex(virusID);
    if (IsBookCollectMax(virusID) || i < 1) return 0;
    return At(CT::table().bookVirusCollectKillCount(), i - 1);
}

int32_t DataProxy::GetBookCountEnd(int32_t virusID) const {
    if (IsBookCollectMax(virusID)) return 0;
    return At(CT::table().bookVirusCollectKillCount(), std::max(0, bookData().GetIndex(virusID)));
}

int32_t DataProxy::GetBookDiamond(int32_t virusID) const {
    if (IsBookCollectMax(virusID)) return 0;
    return At(CT::table().bookVirusCollectRewardDiamond(), std::max(0, bookData().GetIndex(virusID)));
}

// A milestone beyond the end of the advert list needs no advert.
bool DataProxy::IsBookCollectNeedPlayAd(int32_t virusID) const {
    const TableConst& c = CT::table();
    return At(c.bookVirusCollectNeedPlayAD(), std::max(0, bookData().GetIndex(virusID))) > 0;
}

// Pays one milestone per call. The locked and finished cases are tested first, because
// GetBookCountEnd returns zero past the last milestone and the count test alone would then let the
// call through.
void DataProxy::BookCollect(int32_t virusID) {
    if (!BookIsUnlock(virusID)) {
        Refuse("VIRUS_LOCKED");
        return;
    }
    // Past the last milestone nothing is left to pay.
    if (IsBookCollectMax(virusID)) {
        Refuse("COLLECT_FINISH");
        return;
    }
    if (BookGetCollectCount(virusID) < GetBookCountEnd(virusID)) {
        Refuse("VIRUS_COLLECT_NOT_ENOUGH");
        return;
    }
    // Read before AddIndex moves to the next milestone, otherwise the next milestone's reward
    // would be paid.
    float amount = static_cast<float>(GetBookDiamond(virusID));
    AddDiamondQuiet(amount);
    DataServices::PlayResAdd(ResType::Diamond, amount);
    bookData().AddIndex(virusID, 1);
    SaveLocalData();
    SaveBookData();
    DispatchEvent(EventGameData::DataChange);
}

// --- VIP --------------------------------------------------------------------------------------------

int64_t DataProxy::VipExpirationDate() const {
    // Zero means that no purchase is recorded. Otherwise the period ends seven days, 604800
    // seconds, after the stored purchase time.
    int64_t start = localData().lastVipTicks;
    return start <= 0 ? 0 : start + kVipTicks;
}

// Needs a running period and a last reward day other than today. ReceiveVipReward repeats this
// test itself, so a button that is still showing cannot bypass it.
bool DataProxy::HasVipReward() const {
    return IsVip() && localData().lastVipRewardDays != GameClock::DayOfYear(GameClock::NowTicks());
}

void DataProxy::ReceiveVipReward() {
    // A second tap the same day, or a tap after the period ended, must not pay.
    if (!HasVipReward()) {
        Log::Warning("The VIP reward is not due");
        return;
    }
    localData().lastVipRewardDays = GameClock::DayOfYear(GameClock::NowTicks());
    AddDiamondQuiet(kVipDailyDiamonds);
    DataServices::PlayResAdd(ResType::Diamond, kVipDailyDiamonds);
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// --- skins ------------------------------------------------------------------------------------------

int32_t DataProxy::curUsedSkin() const {
    return skinData().curUsedSkin;
}
bool DataProxy::IsUnlockSkin(int32_t id) const {
    return skinData().Contains(id);
}

// Calling it for an owned skin adds no second entry but still shows the toast and puts the skin
// on. A skin without a table row is named by its id.
void DataProxy::UnlockSkin(int32_t id) {
    if (!IsUnlockSkin(id)) skinData().skins.push_back(id);
    const TableSkin* row = TableSkin::Get(id);
    std::string name = row ? LT::Get(row->nameID()) : std::to_string(id);
    DataServices::ShowToast(LT::Get("SKIN_SYSTEM_UNLOCKED", name));
    ChangeSkin(id); // a newly unlocked skin is put on at once, and saved with it
}

// Puts on the id it is given. Choosing an unlocked skin is up to the caller.
void DataProxy::ChangeSkin(int32_t id) {
    skinData().curUsedSkin = id;
    skinData().Save();
    DispatchEvent(EventGameData::ChangeSkin);
}

// --- shop and adverts -------------------------------------------------------------------------------

void DataProxy::SetPurchaseChannel(std::unique_ptr<IPurchaseChannel> channel) {
    // A null channel is replaced by the one that refuses every purchase, because Purchase calls
    // the channel without a null test.
    mPurchaseChannel = channel ? std::move(channel) : std::make_unique<NoStoreChannel>();
}

// Only starts the purchase. Goods are granted in OnPurchaseSuccess once the store reports success,
// so nothing may be treated as bought when this returns.
void DataProxy::Purchase(int32_t shopGoodsID) {
    const TableShop* row = TableShop::Get(shopGoodsID);
    if (!row) {
        Log::Error("Purchase: TableShop has no row " + std::to_string(shopGoodsID));
        Refuse("PURCHASE_FAILED");
        return;
    }
    // The store answers later, perhaps after this proxy is gone: reach it afresh then.
    mPurchaseChannel->Purchase(*row, [](const PurchaseResult& r) {
        const std::string goods = "shop goods " + std::to_string(r.shopGoodsID);
        // May be null by the time the answer arrives, so each use below tests it.
        DataProxy* d = D::I();
        switch (r.outcome) {
        case PurchaseResult::Outcome::Success:
            if (d)
                d->OnPurchaseSuccess(r.shopGoodsID, r.dateTicks);
            else
                Log::Error("A purchase completed with no data proxy to receive it: " + goods);
            break;
        // The player chose to cancel, so this is logged without an error message on screen.
        case PurchaseResult::Outcome::Cancelled:
            Log::Info("Purchase of " + goods + " cancelled");
            break;
        case PurchaseResult::Outcome::Failed:
            Log::Warning("Purchase of " + goods + " failed: " + r.error);
            if (d) d->Refuse("PURCHASE_FAILED");
            break;
        }
    });
}

// Type 2 starts the VIP period and type 0 pays diamonds. Other types return before the save and
// the event, since nothing changed.
void DataProxy::OnPurchaseSuccess(int32_t shopGoodsID, int64_t dateTicks) {
    const TableShop* row = TableShop::Get(shopGoodsID);
    if (!row) {
        Log::Error("OnPurchaseSuccess: TableShop has no row " + std::to_string(shopGoodsID));
        return;
    }
    if (row->type() == 2) {
        // The store's purchase time is used, not the time of this call, so an answer that arrives
        // late does not lengthen the period.
        localData().lastVipTicks = dateTicks; // a new purchase restarts the period
    } else if (row->type() == 0) {
        // The bonus is paid with the base amount: 100 diamonds and 20 extra arrive as 120.
        float amount = static_cast<float>(row->diamonds() + row->extra());
        AddDiamondQuiet(amount);
        DataServices::PlayResAdd(ResType::Diamond, amount);
    } else {
        return;
    }
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// AddDiamondQuiet leaves saving and notifying to its callers, so both follow here. The effect
// shows whole diamonds.
void DataProxy::WatchADDiamond(float count) {
    AddDiamondQuiet(count);
    DataServices::PlayResAdd(ResType::Diamond, std::trunc(count));
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// --- tutorial ---------------------------------------------------------------------------------------

int32_t DataProxy::Tutorial() const {
    return localData().tutorial;
}

// Stores the step as given, even an earlier one, and saves at once without raising an event.
void DataProxy::SetTutorial(int32_t step) {
    localData().tutorial = step;
    SaveLocalData();
}

bool DataProxy::isRateOver() const {
    return localData().isRateOver;
}

// The flag is only ever set here, and a repeat call skips the save and the event.
void DataProxy::RateOver() {
    if (localData().isRateOver) return;
    localData().isRateOver = true;
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// --- energy drawer ----------------------------------------------------------------------------------

bool DataProxy::CanRemoveAds() const {
    return localData().drawTime >= kDrawGoal;
}

// Once the goal is reached the counter no longer moves, so a later negative amount cannot withdraw
// what CanRemoveAds grants. Below the goal it stays between zero and kDrawGoal.
void DataProxy::AddEnergyDrawTime(int32_t times) {
    if (CanRemoveAds()) return;
    // Summed in 64 bits so that a large amount is clamped instead of overflowing.
    int64_t next = static_cast<int64_t>(localData().drawTime) + times;
    localData().drawTime = static_cast<int32_t>(std::clamp<int64_t>(next, 0, kDrawGoal));
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// Pays one wheel prize. Coins and diamonds are saved and announced here, while a skin is saved
// through UnlockSkin. The count has no effect on a thanks or a skin.
void DataProxy::GetEnergyDrawerReward(ResType type, float count) {
    Log::Info(std::string("获得的奖励 ") + ResTypeName(type) + " 数量 " + FormulaUtil::NumberText(count));
    switch (type) {
    case ResType::Coin:
        AddCoin(count);
        DataServices::PlayResAdd(ResType::Coin, count);
        SaveLocalData();
        DispatchEvent(EventGameData::DataChange);
        break;
    case ResType::Energy:
        DataServices::PlayResAdd(ResType::Energy, count);
        // Energy is added in whole points, so a count of 2.9 adds 2.
        AddEnergy(static_cast<int32_t>(count));
        break;
    case ResType::Diamond:
        AddDiamondQuiet(count);
        DataServices::PlayResAdd(ResType::Diamond, std::trunc(count));
        SaveLocalData();
        DispatchEvent(EventGameData::DataChange);
        break;
    case ResType::Thank:
        DataServices::ShowToast(LT::Get("DRAWER_THANKS"));
        break;
    // The prize is the skin whose table row is marked for the drawer. If there is none, or the
    // player already owns it, the prize turns into a thanks.
    case ResType::Skin: {
        const TableSkin* row =
            TableSkin::Get([](const TableSkin& r) { return r.unlockType() == "SKIN_DRAWER"; });
        if (row && !IsUnlockSkin(row->id()))
            UnlockSkin(row->id());
        else
            DataServices::ShowToast(LT::Get("DRAWER_THANKS"));
        break;
    }
    }
}

} // namespace tavrine
