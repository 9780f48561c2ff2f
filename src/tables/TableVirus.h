/*
 * Declares the int-keyed row type of the virus table. `type` is free text to this declaration, so
 * a misspelt entity class name is not caught when the code is compiled. `collectable` is an int
 * rather than a bool and appears as `int` in the C# declaration. The three effect columns are
 * separate floats, not an array, so code picks one by member name and cannot index them.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Virus kinds; `type` names the entity class.
#define TAVRINE_TABLE_VIRUS_COLUMNS(C)                                                                       \
    C(int, id)                                                                                               \
    C(TableText, type)                                                                                       \
    C(TableText, nameID)                                                                                     \
    C(TableText, descriptionID)                                                                              \
    C(TableText, tipsID)                                                                                     \
    C(int, collectable)                                                                                      \
    C(float, skillCD)                                                                                        \
    C(float, effect1)                                                                                        \
    C(float, effect2)                                                                                        \
    C(float, effect3)

TAVRINE_TABLE(TableVirus, int, TAVRINE_TABLE_VIRUS_COLUMNS)

} // namespace tavrine
