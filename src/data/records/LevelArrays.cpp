#include "data/records/LevelArrays.h"

#include "data/records/RecordArrays.h"

namespace tavrine {

int32_t LevelArrays::GetSpeedLevel(int32_t id) const {
    return ElementOr(speedLevel, id, 1);
}
int32_t LevelArrays::GetPowerLevel(int32_t id) const {
    return ElementOr(powerLevel, id, 1);
}

void LevelArrays::SetSpeedLevel(int32_t id, int32_t level) {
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

} // namespace tavrine
