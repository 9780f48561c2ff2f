#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Aircraft skins. `nameID` is the skin's own name; `unlockType` says how play unlocks it:
// "SKIN_LEVEL" (winning above level `value`), "SKIN_DRAWER" (the energy wheel's skin prize),
// "SKIN_DIAMOND" (bought for `value` diamonds); any other is not unlockable in play.
#define TAVRINE_TABLE_SKIN_COLUMNS(C)                                                                        \
    C(int, id)                                                                                               \
    C(TableText, nameID)                                                                                     \
    C(TableText, descriptionID)                                                                              \
    C(TableText, icon)                                                                                       \
    C(TableText, unlockDesID)                                                                                \
    C(int, value)                                                                                            \
    C(TableText, unlockType)

TAVRINE_TABLE(TableSkin, int, TAVRINE_TABLE_SKIN_COLUMNS)

} // namespace tavrine
