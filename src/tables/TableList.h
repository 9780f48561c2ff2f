#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// A list of names; no game rule reads it.
#define TAVRINE_TABLE_LIST_COLUMNS(C) C(TableText, id)

TAVRINE_TABLE(TableList, std::string, TAVRINE_TABLE_LIST_COLUMNS)

} // namespace tavrine
