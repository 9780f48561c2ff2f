#pragma once

#include "data/records/LevelArrays.h"
#include "data/records/LocalData.h"

namespace tavrine {

// The aircraft's fire-speed and fire-power levels, one aircraft per skin id.
class AircraftLevelData : public LocalData<AircraftLevelData>, public LevelArrays {
public:
    static constexpr const char* kKey = "Tavrine.AircraftLevelData";
    void Repair(RecordRepair& r) { RepairAircraft(r); }
};

} // namespace tavrine
