#include "mining/MiningText.h"

#include "tables/StringFormat.h"
#include "ui/GameExtension.h"

#include <cfenv>
#include <cmath>

namespace tavrine {

std::string MiningText::Fixed2(float value) {
    // nearbyint follows the current rounding mode, which the game never changes from
    // round-to-nearest-even. The product is taken in double so that 0.125f * 100 stays 12.5.
    const double hundredths = std::nearbyint(static_cast<double>(value) * 100.0);
    float rounded = static_cast<float>(hundredths / 100.0);
    if (rounded == 0) rounded = 0; // no "-0"
    return FormatArg(rounded);
}

std::string MiningText::Units(float units) {
    std::string text = "x";
    return text.append(GameExtension::KMB(units));
}

std::string MiningText::Price(float coins) {
    std::string text = "$";
    return text.append(GameExtension::KMB(coins));
}

} // namespace tavrine
