/*
 * Describes a buff row through a single column list, so that the generic load and save code can
 * visit its columns without any code written for this table.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// The buffs and debuffs that drop in battle. `type` 1 is a good buff.
#define TAVRINE_TABLE_BUFF_COLUMNS(C)                                                                        \
    C(int, id)                                                                                               \
    C(TableText, nameID)                                                                                     \
    C(int, type)                                                                                             \
    C(TableText, icon)                                                                                       \
    C(float, appear)                                                                                         \
    C(TableText, effect)                                                                                     \
    C(float, effectDuration)                                                                                 \
    C(float, param1)                                                                                         \
    C(float, param2)                                                                                         \
    C(float, param3)

// Ids must be unique: if two rows both had id 7, the second could not enter the key dictionary and
// the load would give up the whole table, not just that row.
TAVRINE_TABLE(TableBuff, int, TAVRINE_TABLE_BUFF_COLUMNS)

} // namespace tavrine
