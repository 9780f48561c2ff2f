#pragma once

#include "engine/core/CharConv.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// Composite formatting of game texts: "{0}" is the first argument, "{1,5}" pads it to width 5
// (negative widths pad on the right), "{{" and "}}" are literal braces. A format part after ':' is
// accepted and ignored: arguments arrive already in their default text form. A malformed
// placeholder or an index beyond the arguments is kept as written and logged, never thrown.
std::string StringFormatArgs(std::string_view format, const std::vector<std::string>& args);

// An argument's default text form: numbers as the shortest text that reads back the same, bools as
// "True" and "False".
inline std::string FormatArg(std::string_view s) {
    return std::string(s);
}
inline std::string FormatArg(const char* s) {
    return s ? std::string(s) : std::string();
}
inline std::string FormatArg(const std::string& s) {
    return s;
}
inline std::string FormatArg(bool b) {
    return b ? "True" : "False";
}
template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T> std::string FormatArg(T v) {
    char buf[64];
    std::to_chars_result r;
    if constexpr (std::floating_point<T>)
        r = CharConv::ToChars(buf, buf + sizeof buf, v);
    else
        r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class... A> std::string StringFormat(std::string_view format, const A&... args) {
    return StringFormatArgs(format, std::vector<std::string>{FormatArg(args)...});
}

} // namespace tavrine
