/*
 * Declares the row type of the language table, keyed by text, so the registry marks it as
 * `textKey` and writes its C# dictionary with `string` keys.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Texts by key; read through LT::Get.
#define TAVRINE_TABLE_LANGUAGE_COLUMNS(C)                                                                    \
    C(TableText, id)                                                                                         \
    C(TableText, cn)                                                                                         \
    C(TableText, en)

TAVRINE_TABLE(TableLanguage, std::string, TAVRINE_TABLE_LANGUAGE_COLUMNS)

} // namespace tavrine
