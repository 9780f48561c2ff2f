/*
 * Declares the advert row as one column list, which TAVRINE_TABLE receives together with a text
 * key type.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Advert units; no game rule reads it.
#define TAVRINE_TABLE_ADS_COLUMNS(C)                                                                         \
    C(TableText, id)                                                                                         \
    C(TableText, desc)                                                                                       \
    C(TableText, unitID)                                                                                     \
    C(TableText, type)                                                                                       \
    C(int, priority)

// The key type has to suit the id column, because loading rejects a row whose stored key differs
// from its id().
TAVRINE_TABLE(TableAds, std::string, TAVRINE_TABLE_ADS_COLUMNS)

} // namespace tavrine
