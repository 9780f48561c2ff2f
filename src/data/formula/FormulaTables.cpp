// The parts of FormulaUtil that read designer tables and the player's figures.
#include "data/PlayerStats.h"
#include "data/formula/FormulaUtil.h"
#include "data/records/GameLocalData.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableGameLevel.h"

#include <limits>

namespace tavrine {

namespace {
// Infinity is above every finite balance, so a missing row cannot turn into a free upgrade.
constexpr float kUnaffordable = std::numeric_limits<float>::infinity();
}

// Takes any level, not just the player's current one, and gives 0 without a log line when the
// table has no such row.
float FormulaUtil::FirePower(int32_t level) {
    const auto* row = TableFirePower::Get(level);
    return row ? row->power() : 0.0f;
}
float FormulaUtil::FirePowerUpCost(int32_t level) {
    const auto* row = TableFirePower::Get(level);
    return row ? row->upcost() : kUnaffordable;
}
float FormulaUtil::FireSpeed(int32_t level) {
    const auto* row = TableFireSpeed::Get(level);
    return row ? row->fireSpeed() : 0.0f;
}
float FormulaUtil::FireSpeedUpCost(int32_t level) {
    const auto* row = TableFireSpeed::Get(level);
    return row ? row->upcost() : kUnaffordable;
}

// Takes a fresh snapshot on every call. fp, cv, ci and sk come through PlayerStats, so formulas
// get the same fallbacks, VIP factor and clamp as its other callers; the level numbers come
// straight from the record.
FormulaVariables FormulaUtil::CurrentVariables() {
    const GameLocalData& d = GameLocalData::Instance();
    FormulaVariables v;
    const TableGameLevel* level = TableGameLevel::Get(d.gameLevel);
    if (!level) Log::Error("TableGameLevel has no row " + std::to_string(d.gameLevel) + "; fpl reads as 0");
    // The limit belongs to the row of the current game level, not the highest unlocked one.
    v.fpl = level ? level->firePowerLimitation() : 0.0f;
    v.fp = PlayerStats::firePower();
    v.cv = PlayerStats::coinValue();
    v.ci = PlayerStats::coinIncome();
    v.ugl = d.unlockedGameLevel;
    v.gl = d.gameLevel;
    v.sk = PlayerStats::streak();
    return v;
}

float FormulaUtil::CoinConvert(int32_t size, float factor1, float factor2) {
    const TableConst& c = CT::table();
    const auto& values = c.coinValue();
    // The check for sizes below 1 comes first, so a negative size is not cast to a huge unsigned
    // index. A size out of range is logged and worth 0.
    if (size < 1 || static_cast<size_t>(size) > values.size()) {
        Log::Error("coinValue has no entry for virus size " + std::to_string(size));
        return 0;
    }
    // Size 1 reads entry 0. An entry of 5 with factors 2 and 1.5 gives 15, and fractions are kept.
    return static_cast<float>(values[static_cast<size_t>(size) - 1]) * factor1 * factor2;
}

} // namespace tavrine
