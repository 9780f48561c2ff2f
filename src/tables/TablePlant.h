/*
 * Declares the int-keyed row type of the planet table from one column list. `sources` and
 * `efficiency` are two separate array columns, so the declaration does not hold them to one
 * length; whoever edits the data has to change both together, entry by entry.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Mining planets; `efficiency` is parallel to `sources`.
#define TAVRINE_TABLE_PLANT_COLUMNS(C)                                                                       \
    C(int, id)                                                                                               \
    C(TableText, name)                                                                                       \
    C(TableText, icon)                                                                                       \
    C(IntArray, sources)                                                                                     \
    C(FloatArray, efficiency)                                                                                \
    C(int, unlockPrice)

TAVRINE_TABLE(TablePlant, int, TAVRINE_TABLE_PLANT_COLUMNS)

} // namespace tavrine
