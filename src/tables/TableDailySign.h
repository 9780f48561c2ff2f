/*
 * Declares a row class keyed by int that mixes numbers with two text columns, and the alias of its
 * collection. A text cell may be stored as none, and its accessor then returns an empty string, so
 * callers need no null check.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Daily sign-in rewards by day 1 to 7. `type` 1 = diamonds, 2 = coins.
#define TAVRINE_TABLE_DAILY_SIGN_COLUMNS(C)                                                                  \
    C(int, id)                                                                                               \
    C(TableText, nameID)                                                                                     \
    C(int, type)                                                                                             \
    C(TableText, icon)                                                                                       \
    C(float, count)

// The count column is a float, so code that needs whole units has to convert it itself.
TAVRINE_TABLE(TableDailySign, int, TAVRINE_TABLE_DAILY_SIGN_COLUMNS)

} // namespace tavrine
