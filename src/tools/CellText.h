#pragma once

#include <string_view>

namespace tavrine::celltext {

// Reads exactly `count` numbers from a cell text like "(1.5, 2)": surrounding brackets and spaces
// are trimmed, the rest split at ",". Leaves `out` untouched and answers false on anything else.
bool ParseFloats(std::string_view text, float* out, int count);

// Logs that a cell text did not parse; the caller keeps its zero value.
void ReportBadCell(std::string_view cell, std::string_view text);

} // namespace tavrine::celltext
