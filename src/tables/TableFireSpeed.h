/*
 * Hands a list of four columns, an int and three floats, to TAVRINE_TABLE to make a row type. JSON
 * text uses the listed names, so after renaming bulletSpeed, RowsFromJson refuses rows with the
 * old name.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Fire and bullet speed per level.
#define TAVRINE_TABLE_FIRE_SPEED_COLUMNS(C)                                                                  \
    C(int, id)                                                                                               \
    C(float, fireSpeed)                                                                                      \
    C(float, bulletSpeed)                                                                                    \
    C(float, upcost)

TAVRINE_TABLE(TableFireSpeed, int, TAVRINE_TABLE_FIRE_SPEED_COLUMNS)

} // namespace tavrine
