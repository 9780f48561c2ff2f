/*
 * Declares a row class keyed by int with text and whole-number columns, and the alias of its
 * collection. The macro derives accessors, stored fields and the codecs' visiting order from the
 * one column list.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Daily tasks.
#define TAVRINE_TABLE_DAILY_TASK_COLUMNS(C)                                                                  \
    C(int, id)                                                                                               \
    C(TableText, type)                                                                                       \
    C(TableText, nameID)                                                                                     \
    C(int, progress)                                                                                         \
    C(int, coin)                                                                                             \
    C(int, diamind)

// Here type is a text column. Column names reach the visitor exactly as spelled in the list,
// diamind included, so a rename must be matched wherever that name is stored.
TAVRINE_TABLE(TableDailyTask, int, TAVRINE_TABLE_DAILY_TASK_COLUMNS)

} // namespace tavrine
