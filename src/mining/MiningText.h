#pragma once

#include <string>

namespace tavrine {

// Number texts of the mining screens.
class MiningText {
public:
    // `value` rounded to two decimals, halves to the even neighbour (0.125 -> "0.12"), written
    // without trailing zeros ("1.5", "2").
    static std::string Fixed2(float value);
    // "x" and the short number of `units`.
    static std::string Units(float units);
    // "$" and the short number of `coins`.
    static std::string Price(float coins);
};

} // namespace tavrine
