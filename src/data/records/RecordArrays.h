#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrine {

// Element access by id into a saved array. A stored array keeps its stored length, which may be
// shorter than the ids in use (an old or edited save): reads beyond it give the field's default
// element, writes beyond it grow the array with defaults, and negative ids are refused and logged.
int32_t ElementOr(const std::vector<int32_t>& array, int32_t id, int32_t fallback);
// Null for a negative id (logged with the field's name).
int32_t* ElementGrow(std::vector<int32_t>& array, int32_t id, int32_t fill, std::string_view field);

} // namespace tavrine
