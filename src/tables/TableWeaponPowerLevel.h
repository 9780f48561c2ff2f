/*
 * Declares the row type for weapon power levels. The int key is `id`, so finding a row by weapon
 * and level goes through the predicate form of Get, for example with `weaponId == 3 && level ==
 * 2`, and not through the key form. That call gives a single row, and nothing in this declaration
 * stops two rows from holding the same pair, so the data has to keep each pair unique.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Weapon power levels, found by `weaponId` and `level`.
#define TAVRINE_TABLE_WEAPON_POWER_LEVEL_COLUMNS(C)                                                          \
    C(int, id)                                                                                               \
    C(int, weaponId)                                                                                         \
    C(int, level)                                                                                            \
    C(float, damage)                                                                                         \
    C(float, effectFactor1)                                                                                  \
    C(float, effectFactor2)                                                                                  \
    C(float, effectFactor3)                                                                                  \
    C(float, effectFactor4)                                                                                  \
    C(float, effectFactor5)                                                                                  \
    C(float, upCost)

TAVRINE_TABLE(TableWeaponPowerLevel, int, TAVRINE_TABLE_WEAPON_POWER_LEVEL_COLUMNS)

} // namespace tavrine
