#pragma once

#include <optional>
#include <string_view>

namespace tavrine {

// A designer range cell of reals: stored as two floats, `min` then `max`.
struct TRange {
    float min = 0.0f;
    float max = 0.0f;

    // Uniform in [min, max] through the game's random generator.
    float random() const;
    bool Contains(float v) const { return min <= v && v <= max; }

    // "(2~5)", "2,5" or "4" (min = max). Surrounding parentheses and blanks are ignored.
    static std::optional<TRange> TryParse(std::string_view text);
    // As TryParse; a malformed text logs a warning and gives 0..0.
    static TRange Parse(std::string_view text);

    bool operator==(const TRange&) const = default;
};

// The integer form: `random` includes both ends.
struct TRangeInt {
    int min = 0;
    int max = 0;

    int random() const;
    bool Contains(int v) const { return min <= v && v <= max; }

    static std::optional<TRangeInt> TryParse(std::string_view text);
    static TRangeInt Parse(std::string_view text);

    bool operator==(const TRangeInt&) const = default;
};

} // namespace tavrine
