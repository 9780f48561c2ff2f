/*
 * Parses designer range texts and draws random values from ranges. Both range types share
 * ParseRange, which splits the text and has Number convert each end; TryParse hands back its
 * result as it is, while Parse replaces a failure with a warning and a zero range.
 */
#include "tables/TRange.h"

#include <charconv>
#include <climits>
#include <concepts>
#include <string>

#include "engine/core/CharConv.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"

namespace tavrine {

namespace {

std::string_view Trim(std::string_view s, std::string_view chars) {
    size_t b = s.find_first_not_of(chars);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(chars);
    return s.substr(b, e - b + 1);
}

// Succeeds only when the whole trimmed text is a number, so "5x" fails. The plus sign is removed
// first because from_chars does not accept one.
template <class T> bool Number(std::string_view s, T& out) {
    s = Trim(s, " \t");
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::floating_point<T>)
        r = CharConv::FromChars(s.data(), s.data() + s.size(), out);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "(2~5)" is trimmed to "2~5", the separator is found at index 1, and "2" and "5" become min and
// max. The ends are kept in the order written.
template <class R, class T> std::optional<R> ParseRange(std::string_view text) {
    std::string_view body = Trim(text, " \t()");
    size_t sep = body.find_first_of("~,");
    R r;
    if (sep == std::string_view::npos) {
        if (!Number(body, r.min)) return std::nullopt;
        r.max = r.min;
        return r;
    }
    // A second separator makes the text ambiguous, so "1,2,3" is rejected rather than cut short.
    if (body.find_first_of("~,", sep + 1) != std::string_view::npos) return std::nullopt;
    if (!Number(body.substr(0, sep), r.min) || !Number(body.substr(sep + 1), r.max)) return std::nullopt;
    return r;
}

void WarnBadRange(std::string_view text) {
    Log::Warning("range text \"" + std::string(text) + "\" is malformed");
}

} // namespace

float TRange::random() const {
    return GameRandom::Range(min, max);
}

std::optional<TRange> TRange::TryParse(std::string_view text) {
    return ParseRange<TRange, float>(text);
}

TRange TRange::Parse(std::string_view text) {
    auto r = TryParse(text);
    if (!r) WarnBadRange(text);
    return r.value_or(TRange{});
}

// The integer generator leaves out its upper bound, so a range of 2 to 5 asks for Range(2, 6).
int TRangeInt::random() const {
    // max + 1 would overflow at the top of the int range; that one value is then never drawn.
    return GameRandom::Range(min, max == INT_MAX ? max : max + 1);
}

std::optional<TRangeInt> TRangeInt::TryParse(std::string_view text) {
    return ParseRange<TRangeInt, int>(text);
}

TRangeInt TRangeInt::Parse(std::string_view text) {
    auto r = TryParse(text);
    if (!r) WarnBadRange(text);
    return r.value_or(TRangeInt{});
}

} // namespace tavrine
