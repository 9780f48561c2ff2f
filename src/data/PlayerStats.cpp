/*
 * Works out upgrade figures by going from a saved level to a table row: the level comes from the
 * aircraft record of the skin in use or from the local game record, LevelRow fetches the row, and
 * the caller reads one column. Maximum levels come from the table's highest id instead. VIP time
 * follows from a saved start tick and the clock, and feeds back into coin income as a factor.
 * Nothing is cached here, so a changed record shows at the next call.
 */
#include "data/PlayerStats.h"

#include "data/GameClock.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/GameLocalData.h"
#include "data/records/SkinData.h"
#include "engine/core/Log.h"
#include "tables/TableCoinIncome.h"
#include "tables/TableCoinValue.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tavrine {

namespace {

// A level without a row is a content fault: it reads as no value and a price nobody can pay.
constexpr float kUnaffordable = std::numeric_limits<float>::infinity();

// Returns null after logging, so each caller has to choose its own fallback. The log line is
// repeated at every failed lookup.
template <class Row> const Row* LevelRow(int32_t level) {
    const Row* row = Row::Get(level);
    if (!row) Log::Error(std::string(Row::kTableName) + " has no row for level " + std::to_string(level));
    return row;
}

// Scans all rows, so the table need not be sorted by id. An empty table gives 0.
template <class Row> int32_t MaxId() {
    int32_t best = 0;
    bool any = false;
    for (const Row& row : Row::GetAll()) {
        if (!any || row.id() > best) best = row.id();
        any = true;
    }
    return best;
}

int32_t CurrentSkin() {
    return SkinData::Instance().curUsedSkin;
}

} // namespace

int32_t PlayerStats::firePowerLevel() {
    return AircraftLevelData::Instance().GetPowerLevel(CurrentSkin());
}
float PlayerStats::firePower() {
    const auto* row = LevelRow<TableFirePower>(firePowerLevel());
    return row ? row->power() : 0.0f;
}
// The price is read from the row of the current level, not the next one. The last level has a row
// too, so this figure alone does not show that the maximum is reached; compare with
// firePowerMaxLevel.
float PlayerStats::firePowerUpCost() {
    const auto* row = LevelRow<TableFirePower>(firePowerLevel());
    return row ? row->upcost() : kUnaffordable;
}
int32_t PlayerStats::firePowerMaxLevel() {
    return MaxId<TableFirePower>();
}

int32_t PlayerStats::fireSpeedLevel() {
    return AircraftLevelData::Instance().GetSpeedLevel(CurrentSkin());
}
float PlayerStats::fireSpeed() {
    const auto* row = LevelRow<TableFireSpeed>(fireSpeedLevel());
    return row ? row->fireSpeed() : 0.0f;
}
float PlayerStats::fireSpeedUpCost() {
    const auto* row = LevelRow<TableFireSpeed>(fireSpeedLevel());
    return row ? row->upcost() : kUnaffordable;
}
int32_t PlayerStats::fireSpeedMaxLevel() {
    return MaxId<TableFireSpeed>();
}

int32_t PlayerStats::coinValueLevel() {
    return GameLocalData::Instance().coinValueLevel;
}
float PlayerStats::coinValue() {
    const auto* row = LevelRow<TableCoinValue>(coinValueLevel());
    return row ? row->value() : 0.0f;
}
float PlayerStats::coinValueUpCost() {
    const auto* row = LevelRow<TableCoinValue>(coinValueLevel());
    return row ? row->upcost() : kUnaffordable;
}
int32_t PlayerStats::coinValueMaxLevel() {
    return MaxId<TableCoinValue>();
}

int32_t PlayerStats::coinIncomeLevel() {
    return GameLocalData::Instance().coinIncomeLevel;
}
float PlayerStats::coinIncome() {
    const auto* row = LevelRow<TableCoinIncome>(coinIncomeLevel());
    // The VIP factor applies to income only, whatever its name suggests: an income of 2 becomes 6
    // while VIP, and coinValue stays the same.
    return row ? row->income() * vipCoinValueMul() : 0.0f;
}
float PlayerStats::coinIncomeUpCost() {
    const auto* row = LevelRow<TableCoinIncome>(coinIncomeLevel());
    return row ? row->upcost() : kUnaffordable;
}
int32_t PlayerStats::coinIncomeMaxLevel() {
    return MaxId<TableCoinIncome>();
}

double PlayerStats::VipRemain() {
    int64_t start = GameLocalData::Instance().lastVipTicks;
    // A start of 0 or less means no purchase. Without this check it would count as a start in year
    // 1 and give a huge negative remainder instead of 0.
    if (start <= 0) return 0;
    // Bought exactly one day ago, this gives 604800 - 86400 = 518400.
    return kVipSeconds - GameClock::SecondsSince(start);
}

int32_t PlayerStats::streak() {
    // Only the returned figure is limited; the saved streak keeps its value.
    return std::clamp(GameLocalData::Instance().streak, -6, 6);
}

} // namespace tavrine
