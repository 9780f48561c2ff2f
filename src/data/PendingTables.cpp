// Temporary: the designer-table readers of this folder until the table library is in the tree.
#include "data/formula/FormulaUtil.h"
#include "data/records/GameLocalData.h"
#include "data/records/GlobalData.h"
#include "data/records/PlantData.h"

namespace tavrine {

std::map<int32_t, LevelData> PlantData::FreshLevelDatas() {
    return {};
}
LevelData PlantData::FreshLevelData(int32_t) {
    return LevelData::Fresh(0, 0, 0, 0);
}
// A factor of 1 leaves whatever it multiplies unchanged.
float GlobalData::slowDownFactor() {
    return 1;
}
float FormulaUtil::FirePower(int32_t) {
    return 0;
}
float FormulaUtil::FirePowerUpCost(int32_t) {
    return 0;
}
float FormulaUtil::FireSpeed(int32_t) {
    return 0;
}
float FormulaUtil::FireSpeedUpCost(int32_t) {
    return 0;
}
// The result is 0 for every size and factor, as with the four lookups above.
float FormulaUtil::CoinConvert(int32_t, float, float) {
    return 0;
}
// Only the two level numbers and the streak are filled in. fpl, fp, cv and ci keep their default
// of 0, so a formula that names them calculates with 0.
FormulaVariables FormulaUtil::CurrentVariables() {
    FormulaVariables v;
    const auto& d = GameLocalData::Instance();
    v.gl = d.gameLevel;
    v.ugl = d.unlockedGameLevel;
    // A saved streak of 9 reads as 6, and -9 as -6.
    v.sk = d.streak < -6 ? -6 : (d.streak > 6 ? 6 : d.streak);
    return v;
}

} // namespace tavrine
