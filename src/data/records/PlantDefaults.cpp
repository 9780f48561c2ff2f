// The table-dependent defaults of the records: fresh plant entries from the plant table and the
// constants row, and the slow-down factor of GlobalData.
#include "data/records/GlobalData.h"
#include "data/records/PlantData.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TablePlant.h"

namespace tavrine {

namespace {
LevelData FreshFor(const TablePlant* row) {
    const TableConst& c = CT::table();
    size_t sources = row ? row->sources().size() : 0;
    return LevelData::Fresh(sources, c.plantMinSpeed(), c.plantMoveSpeed(),
                            static_cast<float>(c.plantTransfportCount()));
}
} // namespace

LevelData PlantData::FreshLevelData(int32_t plantId) {
    return FreshFor(TablePlant::Get(plantId));
}

std::map<int32_t, LevelData> PlantData::FreshLevelDatas() {
    std::map<int32_t, LevelData> map;
    for (const TablePlant& row : TablePlant::GetAll())
        map.emplace(row.id(), FreshFor(&row));
    return map;
}

float GlobalData::slowDownFactor() {
    if (isBattleTouchOn) return 1.0f;
    const TableConst& c = CT::table();
    return c.noTouchSlowDown();
}

} // namespace tavrine
