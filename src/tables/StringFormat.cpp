/*
 * Fills numbered placeholders in a text in one pass from left to right. StringFormatArgs copies
 * plain characters and resolves doubled braces, and leaves the rest to Placeholder, which either
 * consumes a whole placeholder or changes nothing. Inserted arguments are not scanned again, so
 * braces inside them stay as they are.
 */
#include "tables/StringFormat.h"

#include "engine/core/Log.h"

namespace tavrine {

namespace {

// Reads a run of decimal digits and leaves pos behind it. Fails when there is no digit or the
// value passes 1000000, a cap that keeps the sum from overflowing and limits how much padding a
// text can ask for.
bool Digits(std::string_view s, size_t& pos, long& out) {
    size_t start = pos;
    out = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos] - '0');
        if (out > 1000000) return false;
        ++pos;
    }
    return pos > start;
}

void SkipBlanks(std::string_view s, size_t& pos) {
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
}

// Parses the placeholder starting at s[pos] == '{'; on success appends it and moves pos past '}'.
bool Placeholder(std::string_view s, size_t& pos, const std::vector<std::string>& args, std::string& out) {
    // Works on a copy of the position, so every early return leaves pos and out untouched for the
    // caller's fallback.
    size_t p = pos + 1;
    long index = 0;
    if (!Digits(s, p, index)) return false;
    SkipBlanks(s, p);
    long width = 0;
    bool left = false;
    if (p < s.size() && s[p] == ',') {
        ++p;
        SkipBlanks(s, p);
        if (p < s.size() && s[p] == '-') {
            left = true;
            ++p;
        }
        if (!Digits(s, p, width)) return false;
        SkipBlanks(s, p);
    }
    if (p < s.size() && s[p] == ':') {
        while (p < s.size() && s[p] != '}') {
            if (s[p] == '{') return false;
            ++p;
        }
    }
    if (p >= s.size() || s[p] != '}') return false;
    if (index >= static_cast<long>(args.size())) return false;
    const std::string& arg = args[static_cast<size_t>(index)];
    // Comparing before subtracting keeps the unsigned result from wrapping when the argument is
    // wider than the field. For "42", "{0,5}" puts three spaces in front and "{0,-5}" puts three
    // behind. Width counts bytes, so a UTF-8 character of several bytes uses up more than one.
    size_t pad = static_cast<size_t>(width) > arg.size() ? static_cast<size_t>(width) - arg.size() : 0;
    if (!left) out.append(pad, ' ');
    out += arg;
    if (left) out.append(pad, ' ');
    pos = p + 1;
    return true;
}

} // namespace

std::string StringFormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    bool malformed = false;
    for (size_t pos = 0; pos < format.size();) {
        char c = format[pos];
        if (c == '{') {
            if (pos + 1 < format.size() && format[pos + 1] == '{') {
                out += '{';
                pos += 2;
            } else if (!Placeholder(format, pos, args, out)) {
                // Only the brace is copied and scanning goes on right after it. With one argument,
                // "{9}" therefore comes out unchanged: the brace here, the digit as plain text and
                // the closing brace as an unpaired one.
                malformed = true;
                out += c;
                ++pos;
            }
        } else if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}')
                pos += 2;
            else {
                malformed = true;
                ++pos;
            }
            out += '}';
        } else {
            out += c;
            ++pos;
        }
    }
    if (malformed)
        Log::Warning("text \"" + std::string(format) + "\" does not match its " +
                     std::to_string(args.size()) +
                     " argument(s); the unmatched placeholders are shown as written");
    return out;
}

} // namespace tavrine
