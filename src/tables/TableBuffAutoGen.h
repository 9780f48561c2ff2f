#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Timed buff drops of a level: the first row whose `gameLevel` contains the level and whose `streak` matches.
#define TAVRINE_TABLE_BUFF_AUTO_GEN_COLUMNS(C)                                                               \
    C(int, id)                                                                                               \
    C(TRangeInt, gameLevel)                                                                                  \
    C(int, streak)                                                                                           \
    C(DictColumn, buffTypePriority)                                                                          \
    C(TRangeInt, buffCount)                                                                                  \
    C(DictColumn, vipBuffTypePriority)                                                                       \
    C(TRangeInt, vipBuffCount)

TAVRINE_TABLE(TableBuffAutoGen, int, TAVRINE_TABLE_BUFF_AUTO_GEN_COLUMNS)

} // namespace tavrine
