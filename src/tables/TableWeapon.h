/*
 * Declares the int-keyed row type of the special weapon table. The five effect columns are
 * separate float members, so code that wants the n-th one has to branch on n. The power and speed
 * level tables carry a `weaponId` column of the same int type as `id` here, but no declaration
 * links them: when an id changes, their rows have to be changed as well. The four columns from
 * `fireSound` on are plain text, declared in C# as `string` like `type` and `icon`, and the
 * compiler checks none of their contents.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Special weapons.
#define TAVRINE_TABLE_WEAPON_COLUMNS(C)                                                                      \
    C(int, id)                                                                                               \
    C(TableText, type)                                                                                       \
    C(TableText, nameID)                                                                                     \
    C(TableText, descriptionID)                                                                              \
    C(TableText, icon)                                                                                       \
    C(int, unlockLevel)                                                                                      \
    C(float, effect1)                                                                                        \
    C(float, effect2)                                                                                        \
    C(float, effect3)                                                                                        \
    C(float, effect4)                                                                                        \
    C(float, effect5)                                                                                        \
    C(TableText, fireSound)                                                                                  \
    C(TableText, explosionSound)                                                                             \
    C(TableText, powerUpTips)                                                                                \
    C(TableText, speedUpTips)

TAVRINE_TABLE(TableWeapon, int, TAVRINE_TABLE_WEAPON_COLUMNS)

} // namespace tavrine
