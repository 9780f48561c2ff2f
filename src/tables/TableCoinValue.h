/*
 * Turns a list of three numeric columns into a row class with read-only accessors and the alias of
 * its collection. Rows are keyed by int, and the list order is also the order in which columns are
 * visited.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Coin value per coin value level.
#define TAVRINE_TABLE_COIN_VALUE_COLUMNS(C)                                                                  \
    C(int, id)                                                                                               \
    C(float, value)                                                                                          \
    C(float, upcost)

// Fields start at zero through their empty initializers, so a column that is never filled reads as
// 0.
TAVRINE_TABLE(TableCoinValue, int, TAVRINE_TABLE_COIN_VALUE_COLUMNS)

} // namespace tavrine
