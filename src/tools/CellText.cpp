/*
 * Parses the text of a table cell into one to four floats, all or nothing. ParseFloats strips the
 * brackets and splits at commas, and ParseOne converts each piece.
 */
#include "tools/CellText.h"

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tavrine::celltext {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool ParseOne(std::string_view s, float& out) {
    s = TrimSpaces(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    float v = 0;
    auto [end, ec] = CharConv::FromChars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole piece, so "1.5x" fails, and infinities and NaN are refused
    // too.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace

bool ParseFloats(std::string_view text, float* out, int count) {
    std::string_view s = TrimSpaces(text);
    // Brackets are stripped from each end separately and need not match, so "((1, 2" reads like
    // "(1, 2)".
    while (!s.empty() && (s.front() == '(' || s.front() == ')'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == '(' || s.back() == ')'))
        s.remove_suffix(1);
    // Collected here first, so a failure at a later number leaves out untouched. The four slots
    // set the upper limit for count.
    float values[4] = {};
    if (count < 1 || count > 4) return false;
    // With count 2, "1,2,3" fails at the second number, where a comma is still left, and "1" fails
    // at the first, where none is found.
    for (int i = 0; i < count; ++i) {
        size_t comma = s.find(',');
        bool last = i == count - 1;
        // The last number must take the rest; an extra comma means too many numbers.
        if (last != (comma == std::string_view::npos)) return false;
        if (!ParseOne(last ? s : s.substr(0, comma), values[i])) return false;
        if (!last) s.remove_prefix(comma + 1);
    }
    for (int i = 0; i < count; ++i)
        out[i] = values[i];
    return true;
}

void ReportBadCell(std::string_view cell, std::string_view text) {
    Log::Error(std::string(cell) + " can't be read from \"" + std::string(text) + "\"; using zeros");
}

} // namespace tavrine::celltext
