/*
 * Declares a row type of one int and two floats by passing a single column list to TAVRINE_TABLE,
 * so a column is added or renamed in that list alone.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Fire power per level.
#define TAVRINE_TABLE_FIRE_POWER_COLUMNS(C)                                                                  \
    C(int, id)                                                                                               \
    C(float, power)                                                                                          \
    C(float, upcost)

TAVRINE_TABLE(TableFirePower, int, TAVRINE_TABLE_FIRE_POWER_COLUMNS)

} // namespace tavrine
