/*
 * Stores speed and power upgrade levels by id, with 1 as the level of an id that has no entry. The
 * same class serves aircraft and weapons, which differ only in where their highest levels come
 * from. It has no plain Repair, so the owner must call the variant that fits its ids after Read.
 */
#include "data/records/LevelArrays.h"

#include "data/records/RecordArrays.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"

#include <functional>

namespace tavrine {

int32_t LevelArrays::GetSpeedLevel(int32_t id) const {
    return ElementOr(speedLevel, id, 1);
}
int32_t LevelArrays::GetPowerLevel(int32_t id) const {
    return ElementOr(powerLevel, id, 1);
}

void LevelArrays::SetSpeedLevel(int32_t id, int32_t level) {
    // Grows with 1, the same value the getter falls back to, so ids added along the way still read
    // as level 1. The level itself is not checked here.
    if (int32_t* e = ElementGrow(speedLevel, id, 1, "speedLevel")) *e = level;
}

void LevelArrays::SetPowerLevel(int32_t id, int32_t level) {
    if (int32_t* e = ElementGrow(powerLevel, id, 1, "powerLevel")) *e = level;
}

void LevelArrays::Write(RecordJson& j) const {
    j["speedLevel"] = speedLevel;
    j["powerLevel"] = powerLevel;
}

void LevelArrays::Read(RecordReader& r) {
    r.IntArray("speedLevel", speedLevel);
    r.IntArray("powerLevel", powerLevel);
}

namespace {

void RepairEach(RecordRepair& r, const char* name, std::vector<int32_t>& levels,
                const std::function<int32_t(int32_t id)>& maxLevel) {
    // The array index is the id, so the limit is asked for anew at each position.
    for (size_t i = 0; i < levels.size(); ++i)
        r.Clamp(std::string(name) + "[" + std::to_string(i) + "]", levels[i], 1,
                maxLevel(static_cast<int32_t>(i)));
}

template <typename Table> int32_t WeaponMaxLevel(int32_t weaponId) {
    int32_t max = 0;
    // Looks through every row, so the table needs no particular order: rows with levels 1, 5 and 3
    // for a weapon give 5. The result is 0 if no row names the weapon.
    for (const Table& row : Table::GetAll())
        if (row.weaponId() == weaponId && row.level() > max) max = row.level();
    return max;
}

} // namespace

void LevelArrays::RepairAircraft(RecordRepair& r) {
    // Aircraft share one limit across all ids, so it is looked up once and the callbacks ignore
    // their id.
    const int32_t speedMax = RecordRepair::MaxId<TableFireSpeed>();
    const int32_t powerMax = RecordRepair::MaxId<TableFirePower>();
    RepairEach(r, "speedLevel", speedLevel, [&](int32_t) { return speedMax; });
    RepairEach(r, "powerLevel", powerLevel, [&](int32_t) { return powerMax; });
}

void LevelArrays::RepairWeapons(RecordRepair& r) {
    RepairEach(r, "speedLevel", speedLevel, WeaponMaxLevel<TableWeaponSpeedLevel>);
    RepairEach(r, "powerLevel", powerLevel, WeaponMaxLevel<TableWeaponPowerLevel>);
}

} // namespace tavrine
