#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Aircraft skins.
#define TAVRINE_TABLE_SKIN_COLUMNS(C)                                                                        \
    C(int, id)                                                                                               \
    C(TableText, nameID)                                                                                     \
    C(TableText, descriptionID)                                                                              \
    C(TableText, icon)                                                                                       \
    C(TableText, unlockDesID)                                                                                \
    C(int, value)

TAVRINE_TABLE(TableSkin, int, TAVRINE_TABLE_SKIN_COLUMNS)

} // namespace tavrine
