#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tavrine {

class TableConst;

// The constants row and the localised texts as the data rules read them. Every rule reads the
// constants at the moment of use through ConstRow(); none when the row of the player's constant
// group is missing (logged once; callers then fall back to safe values).
const TableConst* ConstRow();
// The text of a key in the player's language, "[key]" when the key is missing; "{0}", "{1}" ...
// are filled with args in order.
std::string Localised(std::string_view key, std::initializer_list<std::string_view> args = {});

} // namespace tavrine
