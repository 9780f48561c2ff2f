/*
 * Declares the aircraft row as a list of typed columns and passes it to TAVRINE_TABLE with a
 * whole-number key.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Aircraft; no game rule reads it.
#define TAVRINE_TABLE_AIRCRAFT_COLUMNS(C)                                                                    \
    C(int, id)                                                                                               \
    C(TableText, tag)                                                                                        \
    C(TableText, name)                                                                                       \
    C(int, unlockGameLevel)                                                                                  \
    C(float, power)                                                                                          \
    C(float, strength)                                                                                       \
    C(float, cd)                                                                                             \
    C(TableText, icon)

// Loading looks stored members up by name, so renaming a column here cuts it off from its data in
// existing files, whereas moving one within the list does not.
TAVRINE_TABLE(TableAircraft, int, TAVRINE_TABLE_AIRCRAFT_COLUMNS)

} // namespace tavrine
