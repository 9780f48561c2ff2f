/*
 * Declares the int-keyed row type of the shop table. The column list takes a macro `C` and applies
 * it to each type and name, so what TAVRINE_TABLE makes of the list covers the same columns
 * throughout. A column added or retyped here also changes the C# declaration that the registry
 * writes for this table, where `int` stays `int` and TableText becomes `string`.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Shop goods. `type` 0 = diamonds, 2 = VIP.
#define TAVRINE_TABLE_SHOP_COLUMNS(C)                                                                        \
    C(int, id)                                                                                               \
    C(TableText, desc)                                                                                       \
    C(TableText, productID)                                                                                  \
    C(TableText, image)                                                                                      \
    C(TableText, nameID)                                                                                     \
    C(TableText, priceID)                                                                                    \
    C(TableText, descriptionID)                                                                              \
    C(int, type)                                                                                             \
    C(int, diamonds)                                                                                         \
    C(int, extra)

TAVRINE_TABLE(TableShop, int, TAVRINE_TABLE_SHOP_COLUMNS)

} // namespace tavrine
