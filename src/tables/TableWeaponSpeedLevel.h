/*
 * Declares the row type for weapon speed levels, with the same columns as the power level table
 * except that `recharge` stands where that one has `damage`. The two are unrelated C++ types even
 * so, and code that handles both needs a template or two versions. Passing a level number to the
 * key form of Get compiles, since both are int, but it would look up `id`; weapon and level need a
 * predicate.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Weapon speed levels, found by `weaponId` and `level`.
#define TAVRINE_TABLE_WEAPON_SPEED_LEVEL_COLUMNS(C)                                                          \
    C(int, id)                                                                                               \
    C(int, weaponId)                                                                                         \
    C(int, level)                                                                                            \
    C(float, recharge)                                                                                       \
    C(float, effectFactor1)                                                                                  \
    C(float, effectFactor2)                                                                                  \
    C(float, effectFactor3)                                                                                  \
    C(float, effectFactor4)                                                                                  \
    C(float, effectFactor5)                                                                                  \
    C(float, upCost)

TAVRINE_TABLE(TableWeaponSpeedLevel, int, TAVRINE_TABLE_WEAPON_SPEED_LEVEL_COLUMNS)

} // namespace tavrine
