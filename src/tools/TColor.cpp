/*
 * Turns the HTML colour text of a table cell into four floats from 0 to 1. Parse trims the text,
 * then a leading '#' sends it to ParseHex and anything else to the name table. Both routes build
 * the result through FromBytes, and a failure on either is reported and gives the default colour.
 */
#include "tools/TColor.h"

#include "tools/CellText.h"

#include <cstdint>

namespace tavrine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The colour names HTML colour texts in our scene data may use.
constexpr NamedColor kNames[] = {
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

// Gives 0 to 15, or -1 for a character that is no hex digit, which ParseHex takes as failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds only ASCII letters, independent of the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

TColor FromBytes(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Leaves `out` untouched on failure.
bool ParseHex(std::string_view hex, TColor& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Six digits fill only the first three bytes, so alpha stays 255, fully opaque.
    uint32_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "A5" becomes 10 * 16 + 5 = 165.
        bytes[i / 2] = static_cast<uint32_t>(hi * 16 + lo);
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

} // namespace

TColor TColor::Parse(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    TColor colour;
    if (!s.empty() && s.front() == '#') {
        if (ParseHex(s.substr(1), colour)) return colour;
    } else {
        // Names carry no alpha and come out opaque; orange, 0xFFA500, splits into 255, 165 and 0.
        for (const NamedColor& n : kNames)
            if (EqualsIgnoreCase(s, n.name))
                return FromBytes(n.rgb >> 16 & 0xFF, n.rgb >> 8 & 0xFF, n.rgb & 0xFF, 255);
    }
    // Reports the untrimmed text, as it stands in the cell.
    celltext::ReportBadCell("TColor", text);
    return {};
}

} // namespace tavrine
