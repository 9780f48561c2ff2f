#pragma once

#include "data/records/LevelData.h"
#include "data/records/LocalData.h"
#include "data/records/RecordRepair.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tavrine {

// The idle mining planet: unlocked plants, their upgrade state and the hut's stock.
class PlantData : public LocalData<PlantData> {
public:
    static constexpr const char* kKey = "Tavrine.PlantData";

    PlantData();

    std::vector<int32_t> ids;                // unlocked plant ids
    std::map<int32_t, LevelData> levelDatas; // per plant id; a fresh entry per plant-table row
    std::map<int32_t, int32_t> carges;       // hut stock by resource id
    int64_t lastLogInTicks = 0;              // when the player last left the mining screen

    // A fresh entry for one plant-table row (levels 1, values from the constants).
    static LevelData FreshLevelData(int32_t plantId);

    void Write(RecordJson& j) const;
    void Read(RecordReader& r);
    void Repair(RecordRepair& r) { r.Moment("lastLogInTicks", lastLogInTicks); }

private:
    static std::map<int32_t, LevelData> FreshLevelDatas();
};

} // namespace tavrine
