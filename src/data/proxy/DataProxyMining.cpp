// The idle mining planet: planets mining while the screen is open, carriers loading and unloading,
// the hut's stock, sales, synthesis, planet upgrades and purchases, and the yield while away.
#include "data/GameClock.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"
#include "engine/core/Log.h"
#include "tables/LT.h"
#include "tables/TablePlant.h"
#include "tables/TablePlantSource.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {

// A source beyond the end of the efficiency list yields nothing, so a row with more sources than
// efficiencies is still readable.
float EfficiencyAt(const TablePlant& row, size_t i) {
    const auto& e = row.efficiency();
    return i < e.size() ? e[i] : 0.0f;
}

// The waiting slots follow the row's sources even when the save predates a change of the row.
void FitSources(LevelData& data, const TablePlant& row) {
    // Resizing keeps the amounts already waiting. New slots start empty, and slots past a
    // shortened row are dropped with their contents.
    if (data.sources.size() != row.sources().size()) data.sources.resize(row.sources().size(), 0.0f);
}

// Slot 0 of the level values is the speed. A record without values mines at speed zero.
float MiningSpeed(const LevelData& data) {
    return data.values.empty() ? 0.0f : data.values[0];
}

} // namespace

// Ownership is read from ids alone. A planet can have level data without being owned, which is why
// the mining loops call this as well.
bool DataProxy::IsUnlockPlant(int32_t id) const {
    const auto& ids = plantData().ids;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The pointer leads into the player's own record, so PlantUpgrade and RemovePlantSource change
// saved state through it. Callers must handle nullptr for a planet without level data.
LevelData* DataProxy::GetPlantLevelData(int32_t id) const {
    auto& map = plantData().levelDatas;
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

// Diamonds come from the player's balance and other resources from the hut's stock, which lets a
// synthesis recipe list diamonds like any other ingredient.
float DataProxy::GetHutCount(int32_t id) const {
    if (id == kDiamondResource) return diamond();
    const auto& map = plantData().carges;
    auto it = map.find(id);
    return it == map.end() ? 0.0f : static_cast<float>(it->second);
}

// Diamonds are saved and announced at once. For other resources only the stock in memory changes,
// and the caller saves and raises the event after its whole batch. A negative count takes stock
// out.
void DataProxy::AddHutCount(int32_t id, float count) {
    if (id == kDiamondResource) {
        AddDiamondQuiet(count);
        DataServices::PlayResAdd(ResType::Diamond, std::trunc(count));
        SaveLocalData();
        DispatchEvent(EventGameData::DataChange);
        return;
    }
    auto& stock = plantData().carges[id];
    // The sum is clamped on both sides before the cast, which drops the fraction: stock 10 plus
    // 2.7 becomes 12. The floor is -kMiningCap, not zero, so callers that take stock must first
    // check what is there.
    float next = std::min(static_cast<float>(stock) + count, kMiningCap);
    stock = static_cast<int32_t>(std::max(next, -kMiningCap));
}

// Each source of an owned planet gains efficiency times speed times seconds. With efficiency 0.5,
// speed 2 and 3 seconds, 3 units are added. Slots are floats, so the fractions of short ticks add
// up until a carrier can take a whole unit.
void DataProxy::AddPlantSource(float seconds) {
    for (auto& [id, data] : plantData().levelDatas) {
        if (!IsUnlockPlant(id)) continue;
        const TablePlant* row = TablePlant::Get(id);
        if (!row) continue;
        FitSources(data, *row);
        for (size_t i = 0; i < data.sources.size(); ++i)
            data.sources[i] =
                std::min(data.sources[i] + EfficiencyAt(*row, i) * MiningSpeed(data) * seconds, kMiningCap);
    }
    SavePlantData();
    DispatchEvent(EventGameData::Mining);
}

// Takes one carrier load out of the waiting slots. The units are then held only in the returned
// map, and the caller must pass it to CollectPlantSource to bring them into the hut. An unknown
// planet gives an empty load.
std::map<int32_t, int32_t> DataProxy::RemovePlantSource(int32_t id) {
    std::map<int32_t, int32_t> load;
    LevelData* data = GetPlantLevelData(id);
    const TablePlant* row = TablePlant::Get(id);
    if (!data || !row) {
        Log::Error("RemovePlantSource: no planet " + std::to_string(id));
        return load;
    }
    FitSources(*data, *row);
    // Slot 2 of the level values is the carrier's capacity. Without it the carrier takes nothing.
    float capacity = data->values.size() > 2 ? data->values[2] : 0.0f;
    // Last source first; stop once the carrier is full.
    for (size_t k = data->sources.size(); k-- > 0;) {
        // Only whole units travel and the fraction stays waiting. With capacity 10 and slots 8.5
        // and 6.7, the last slot gives 6 and keeps 0.7, then the first gives 4 and keeps 4.5.
        float take = std::trunc(std::min(data->sources[k], capacity));
        data->sources[k] -= take;
        capacity -= take;
        // Added rather than assigned, since two sources of a planet may name the same resource.
        load[row->sources()[k]] += static_cast<int32_t>(take);
        if (capacity <= 0) break;
    }
    SavePlantData();
    DispatchEvent(EventGameData::Mining);
    return load;
}

void DataProxy::CollectPlantSource(const std::map<int32_t, int32_t>& load) {
    for (const auto& [id, count] : load)
        AddHutCount(id, static_cast<float>(count));
    SavePlantData();
    DispatchEvent(EventGameData::MiningCollect);
}

// Tests the recipe against the hut without taking anything. An ingredient with no matching count
// needs zero, the same default that CollectPlantSource uses when it takes them.
bool DataProxy::CheckSynthesisContinue(int32_t id) const {
    const TablePlantSource* row = TablePlantSource::Get(id);
    if (!row) return false;
    const auto& targets = row->compositeTargets();
    const auto& counts = row->compositeCount();
    for (size_t i = 0; i < targets.size(); ++i) {
        int32_t need = i < counts.size() ? counts[i] : 0;
        if (GetHutCount(targets[i]) < static_cast<float>(need)) return false;
    }
    return true;
}

void DataProxy::CollectPlantSource(int32_t id) {
    const TablePlantSource* row = TablePlantSource::Get(id);
    if (!row) {
        Log::Error("CollectPlantSource: no resource " + std::to_string(id));
        return;
    }
    // Ingredients are taken when a synthesis completes, not when it starts; stock sold meanwhile
    // must not leave the hut below zero for a free product.
    if (!CheckSynthesisContinue(id)) {
        Log::Warning("Synthesis of " + std::to_string(id) +
                     " completed without its ingredients; nothing made");
        return;
    }
    const auto& targets = row->compositeTargets();
    const auto& counts = row->compositeCount();
    for (size_t i = 0; i < targets.size(); ++i)
        AddHutCount(targets[i], -static_cast<float>(i < counts.size() ? counts[i] : 0));
    AddHutCount(id, 1);
    SaveLocalData();
    SavePlantData();
    DispatchEvent(EventGameData::DataChange);
    DispatchEvent(EventGameData::MiningCollect);
}

// Diamonds and counts below one are ignored. Asking to sell 50 with 30 in the hut sells 30, and at
// a value of 4 that pays 120 coins.
void DataProxy::SellHutSource(int32_t id, int32_t count) {
    if (id == kDiamondResource || count <= 0) return;
    const TablePlantSource* row = TablePlantSource::Get(id);
    if (!row) {
        Log::Error("SellHutSource: no resource " + std::to_string(id));
        return;
    }
    // Never more than the hut holds: the rest would be coins from nothing.
    int32_t sold = std::min(count, static_cast<int32_t>(GetHutCount(id)));
    if (sold <= 0) return;
    AddHutCount(id, -static_cast<float>(sold));
    // Multiplied in 64 bits: 100000 units at 30000 each make 3000000000, which no longer fits an
    // int32_t.
    int64_t amount = static_cast<int64_t>(sold) * row->value();
    AddCoin(static_cast<float>(amount));
    DataServices::PlayResAdd(ResType::Coin, static_cast<float>(amount));
    SaveLocalData();
    SavePlantData();
    DispatchEvent(EventGameData::DataChange);
}

bool DataProxy::PlantUpgrade(int32_t id, int target) {
    LevelData* data = GetPlantLevelData(id);
    if (!data) {
        Log::Error("PlantUpgrade: no planet " + std::to_string(id));
        return false;
    }
    // The price is read before Upgrade changes the record. Nothing has been spent or changed when
    // the method returns false.
    float cost = static_cast<float>(data->GetUpgradeCost(target));
    if (coin() < cost) {
        DataServices::ShowToast(LT::Get("UPGRADE_LACK_OF_COIN"));
        return false;
    }
    SpendCoin(cost);
    data->Upgrade(target);
    SaveLocalData();
    SavePlantData();
    DispatchEvent(EventGameData::DataChange);
    return true;
}

// True means the planet is owned afterwards, whether bought now or earlier. False means an unknown
// id or too few coins, with no toast from here.
bool DataProxy::TryUnlockPlant(int32_t id) {
    const TablePlant* row = TablePlant::Get(id);
    if (!row) {
        Log::Error("TryUnlockPlant: no planet " + std::to_string(id));
        return false;
    }
    if (IsUnlockPlant(id)) return true; // bought once; never charged twice
    if (coin() < static_cast<float>(row->unlockPrice())) return false;
    SpendCoin(static_cast<float>(row->unlockPrice()));
    SaveLocalData();
    // This event announces the spent coins before the id joins the owned list. Code that needs the
    // new planet should wait for PlantUnlocked, raised after the planet is stored.
    DispatchEvent(EventGameData::DataChange);
    plantData().ids.push_back(id);
    // Level data that already exists is kept, so a purchase does not reset it.
    if (!GetPlantLevelData(id)) plantData().levelDatas[id] = PlantData::FreshLevelData(id);
    SavePlantData();
    DispatchEvent(EventGameData::PlantUnlocked);
    return true;
}

// Pays for the time since UpdatePlantLeaveTime last stamped the clock, and does nothing without a
// stamp. The yield goes straight into the hut, past the waiting slots and the carriers' capacity.
void DataProxy::CheckPlantFresh() {
    int64_t left = plantData().lastLogInTicks;
    if (left < 1) return;
    // A clock set back would give negative seconds. They count as zero, so nothing is taken away.
    int64_t s = static_cast<int64_t>(std::trunc(std::max(0.0, GameClock::SecondsSince(left))));
    Log::Info("距离上一次关闭此页面相差 " + std::to_string(s) + " 秒");
    std::map<std::string, int32_t> summary;
    for (auto& [id, data] : plantData().levelDatas) {
        // Only planets the player owns mine, away as well as on screen.
        if (!IsUnlockPlant(id)) continue;
        const TablePlant* row = TablePlant::Get(id);
        if (!row) continue;
        for (size_t i = 0; i < row->sources().size(); ++i) {
            // Worked out in double for long absences, then cut to whole units: efficiency 0.5 at
            // speed 1 over 3600 seconds gives 1800. A source that made less than one unit is
            // skipped and gets no summary line.
            double n = std::trunc(static_cast<double>(EfficiencyAt(*row, i)) * MiningSpeed(data) * s);
            if (n < 1) continue;
            int32_t resource = row->sources()[i];
            // Capped before the later casts to int32_t.
            float units = static_cast<float>(std::min<double>(n, kMiningCap));
            AddHutCount(resource, units);
            const TablePlantSource* source = TablePlantSource::Get(resource);
            // Several planets can yield one resource: the line stops where the hut does.
            int32_t& line = summary[source ? source->icon() : std::to_string(resource)];
            line = static_cast<int32_t>(std::min<int64_t>(
                static_cast<int64_t>(line) + static_cast<int64_t>(units), static_cast<int64_t>(kMiningCap)));
            Log::Info("星球 " + row->name() + " 回收资源 " + std::to_string(resource) + " x " +
                      FormulaUtil::NumberText(units));
        }
    }
    SavePlantData();
    DispatchEvent(EventGameData::MiningCollect);
    if (!summary.empty()) DataServices::ShowIdleSummary(summary);
}

void DataProxy::UpdatePlantLeaveTime() {
    plantData().lastLogInTicks = GameClock::NowTicks();
    SavePlantData();
}

} // namespace tavrine
