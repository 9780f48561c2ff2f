/*
 * Works out what a plant's upgrades cost and how each one changes its value. Levels and values are
 * parallel arrays indexed by upgrade target, so Upgrade moves both together. It neither checks nor
 * takes the cost; the caller does that with GetUpgradeCost beforehand, while the level is still
 * the old one.
 */
#include "data/records/LevelData.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <string>

namespace tavrine {

namespace {

bool ValidTarget(int target, const char* what) {
    if (target >= 0 && target <= 2) return true;
    Log::Error(std::string("LevelData.") + what + ": no upgrade target " + std::to_string(target));
    return false;
}

// Needs a non-negative index. The reference is valid only until the same vector is resized.
template <typename T> T& Slot(std::vector<T>& v, int i, T fill) {
    if (v.size() <= static_cast<size_t>(i)) v.resize(static_cast<size_t>(i) + 1, fill);
    return v[static_cast<size_t>(i)];
}

} // namespace

LevelData LevelData::Fresh(size_t sourceCount, float minSpeed, float moveSpeed, float transportCount) {
    LevelData d;
    d.levels = {1, 1, 1};
    // The order must follow kMiningSpeed, kCarrierSpeed and kCarrierCapacity, which index this
    // array.
    d.values = {minSpeed, moveSpeed, transportCount};
    d.sources.assign(sourceCount, 0.0f);
    return d;
}

int32_t LevelData::GetUpgradeCost(int target) const {
    if (!ValidTarget(target, "GetUpgradeCost")) return std::numeric_limits<int32_t>::max();
    int32_t level = static_cast<size_t>(target) < levels.size() ? levels[static_cast<size_t>(target)] : 1;
    // Level 2 gives 7.2 and so costs 7; level 10 gives 30.96 and costs 30.
    float cost = 5.0f * static_cast<float>(std::pow(static_cast<double>(1.2f), level));
    // The limit is the largest float below 2^31. Costs reach it from level 110 on, where the cast
    // to int32_t would no longer be defined.
    if (!(cost < 2147483520.0f)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(cost);
}

void LevelData::Upgrade(int target) {
    if (!ValidTarget(target, "Upgrade")) return;
    int32_t& level = Slot(levels, target, 1);
    int32_t old = level;
    level = old + 1;
    // The growth step uses the level before the upgrade and shrinks as levels rise: 12/52, about
    // 0.23, from level 1, but 0.12 from level 49.
    float g = 12.0f / static_cast<float>(old + 51);
    float& value = Slot(values, target, 0.0f);
    switch (target) {
    case kMiningSpeed:
        value = (1.0f + g) * value;
        break;
    case kCarrierSpeed:
        value = value + g + 0.1f;
        break;
    case kCarrierCapacity:
        // Capacity stays a whole number: from level 1, a value of 10 grows to 12.3 and is cut to
        // 12.
        value = std::trunc((1.0f + g) * value);
        break;
    }
}

RecordJson LevelData::ToJson() const {
    RecordJson j = RecordJson::object();
    j["levels"] = levels;
    j["values"] = values;
    j["sources"] = sources;
    return j;
}

void LevelData::Read(RecordReader& r) {
    r.IntArray("levels", levels);
    r.FloatArray("values", values);
    r.FloatArray("sources", sources);
}

} // namespace tavrine
