#pragma once

#include "data/records/RecordJson.h"
#include "data/records/RecordRepair.h"

#include <cstdint>
#include <vector>

namespace tavrine {

// Speed and power upgrade levels indexed by id: the aircraft's per skin, the weapons' per weapon.
class LevelArrays {
public:
    static constexpr size_t kSize = 100;

    std::vector<int32_t> speedLevel = std::vector<int32_t>(kSize, 1);
    std::vector<int32_t> powerLevel = std::vector<int32_t>(kSize, 1);

    int32_t GetSpeedLevel(int32_t id) const;
    void SetSpeedLevel(int32_t id, int32_t level);
    int32_t GetPowerLevel(int32_t id) const;
    void SetPowerLevel(int32_t id, int32_t level);

    void Write(RecordJson& j) const;
    void Read(RecordReader& r);
    // Each level into 1..the highest the tables give for its id (the aircraft's fire tables, or
    // the weapon's level rows).
    void RepairAircraft(RecordRepair& r);
    void RepairWeapons(RecordRepair& r);
};

} // namespace tavrine
