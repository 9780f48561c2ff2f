#pragma once

#include "data/records/RecordJson.h"

#include <cstdint>
#include <vector>

namespace tavrine {

// One mining plant's upgrade state, kept inside PlantData.levelDatas.
class LevelData {
public:
    static constexpr int kMiningSpeed = 0;
    static constexpr int kCarrierSpeed = 1;
    static constexpr int kCarrierCapacity = 2;

    std::vector<int32_t> levels; // level of each upgrade target
    std::vector<float> values;   // current value of each target
    std::vector<float> sources;  // mined amount waiting, one slot per source of the plant row

    // A new plant: levels 1, values from the constants, sourceCount empty slots.
    static LevelData Fresh(size_t sourceCount, float minSpeed, float moveSpeed, float transportCount);

    // 5 x 1.2^level, truncated; an unknown target costs more than anyone holds.
    int32_t GetUpgradeCost(int target) const;
    void Upgrade(int target);

    RecordJson ToJson() const;
    // Stored arrays replace this entry's; arrays the text lacks keep what this entry had.
    void Read(RecordReader& r);
};

} // namespace tavrine
