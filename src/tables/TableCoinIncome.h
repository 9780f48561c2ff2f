/*
 * Declares a row class with an int key and three numeric columns, plus the alias of its
 * collection. The column list alone sets the accessor names and the order in which the table
 * codecs visit the stored fields.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Idle income per income level.
#define TAVRINE_TABLE_COIN_INCOME_COLUMNS(C)                                                                 \
    C(int, id)                                                                                               \
    C(float, income)                                                                                         \
    C(float, upcost)

// The macro declares the collection template as extern, so exactly one source file has to
// instantiate it explicitly for the program to link.
TAVRINE_TABLE(TableCoinIncome, int, TAVRINE_TABLE_COIN_INCOME_COLUMNS)

} // namespace tavrine
