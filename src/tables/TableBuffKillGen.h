/*
 * Declares the kill-drop row, which mixes plain columns with dictionary columns for ordinary and
 * VIP play.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Buffs dropped by killed viruses, chosen as for TableBuffAutoGen.
#define TAVRINE_TABLE_BUFF_KILL_GEN_COLUMNS(C)                                                               \
    C(int, id)                                                                                               \
    C(TRangeInt, gameLevel)                                                                                  \
    C(int, streak)                                                                                           \
    C(DictColumn, buffTypePriority)                                                                          \
    C(float, probability)                                                                                    \
    C(DictColumn, vipBuffTypePriority)                                                                       \
    C(float, vipProbability)

// A dictionary column is read from three stored members and every other column from one. The first
// dictionary thus starts at member 3, probability is member 6 and vipProbability is member 10.
TAVRINE_TABLE(TableBuffKillGen, int, TAVRINE_TABLE_BUFF_KILL_GEN_COLUMNS)

} // namespace tavrine
