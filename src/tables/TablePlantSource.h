/*
 * Declares the int-keyed row type of the mined resource table. Both `compositeTargets` and
 * `compositeCount` are int arrays beside the single number `composite`, and the declaration ties
 * none of the three to the others, so a row with `composite` at 0 can still carry filled arrays
 * and a reader has to test `composite` first.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Mined resources; `composite` <= 0 means no synthesis.
#define TAVRINE_TABLE_PLANT_SOURCE_COLUMNS(C)                                                                \
    C(int, id)                                                                                               \
    C(TableText, name)                                                                                       \
    C(int, value)                                                                                            \
    C(int, composite)                                                                                        \
    C(IntArray, compositeTargets)                                                                            \
    C(IntArray, compositeCount)                                                                              \
    C(TableText, icon)

TAVRINE_TABLE(TablePlantSource, int, TAVRINE_TABLE_PLANT_SOURCE_COLUMNS)

} // namespace tavrine
