#pragma once

#include "data/records/LevelArrays.h"
#include "data/records/LocalData.h"

namespace tavrine {

// The special weapons' speed and power levels, by weapon id.
class WeaponLevelData : public LocalData<WeaponLevelData>, public LevelArrays {
public:
    static constexpr const char* kKey = "Tavrine.WeaponLevelData";
    void Repair(RecordRepair& r) { RepairWeapons(r); }
};

} // namespace tavrine
