#pragma once

#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// The player's current figures that formulas may name, in substitution order ("fpl" before "fp",
// "ugl" before "gl", so a longer name is never broken by a shorter one).
struct FormulaVariables {
    float fpl = 0; // fire-power limit of the current level's row
    float fp = 0;  // current fire power
    float cv = 0;  // current coin value
    float ci = 0;  // idle coin income per second, VIP factor included
    int32_t ugl = 1;
    int32_t gl = 1;
    int32_t sk = 0; // the streak through its -6..6 clamp
};

// Formula substitution, upgrade-table lookups, the kill coin conversion, the hit-point colour step
// and the weighted and uniform random picks (all randomness from GameRandom).
class FormulaUtil {
public:
    static float FirePower(int32_t level);
    static float FirePowerUpCost(int32_t level);
    static float FireSpeed(int32_t level);
    static float FireSpeedUpCost(int32_t level);

    // Substitutes the player's current figures and evaluates; a formula that cannot be evaluated
    // is logged and gives 0. `parameters` is accepted for the callers' form and not used.
    static float Expresso(std::string_view expression, std::span<const float> parameters = {});
    // The same, telling the caller when the formula failed (rules that take something from the
    // player check this first so a broken formula never costs them anything).
    static std::optional<float> TryExpresso(std::string_view expression);
    static std::string Substitute(std::string_view expression, const FormulaVariables& vars);
    static FormulaVariables CurrentVariables();
    // A number as text the formula reader takes back exactly: no exponent, "." for the point.
    static std::string NumberText(float value);

    // Coins a kill of a virus of `size` (1-based) is worth before rounding.
    static float CoinConvert(int32_t size, float factor1, float factor2);

    // Colour step of hp within the range (x, y), 0 to colorCount - 1.
    static int GetHpColorIndex(float x, float y, float hp, int colorCount);
    template <typename Range> static int GetHpColorIndex(const Range& hpRange, float hp, int colorCount) {
        return GetHpColorIndex(hpRange.min, hpRange.max, hp, colorCount);
    }

    // Index drawn by weight; -1 (logged "Prob Array Total: 0") when the weights add up to nothing.
    static int RandomIndexInProbArray(std::span<const float> probArray);

    // Key drawn by weight over (key, weight) pairs in their order; none (logged) on failure.
    template <typename Dict>
    static auto RandomInProbDict(const Dict& dict)
        -> std::optional<std::remove_cvref_t<decltype(std::begin(dict)->first)>> {
        float total = 0;
        for (const auto& [key, weight] : dict)
            total += weight;
        if (IsZeroTotal(total)) {
            Log::Error("Prob Dict Total: 0");
            return std::nullopt;
        }
        float r = GameRandom::Value();
        float sum = 0;
        for (const auto& [key, weight] : dict) {
            sum += weight;
            if (r <= sum / total) return key;
        }
        Log::Error("Prob Dict Random Value Falut: " + NumberText(r));
        return std::nullopt;
    }

    // A uniformly drawn element; the element type's zero value for an empty array.
    template <typename T> static T RandomInArray(std::span<const T> array) {
        if (array.empty()) return T{};
        return array[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(array.size())))];
    }
    template <typename T> static T RandomInArray(const std::vector<T>& array) {
        return RandomInArray(std::span<const T>(array));
    }

private:
    // Below 8 x the smallest positive float counts as zero.
    static bool IsZeroTotal(float total) {
        return std::fabs(total) < 8 * std::numeric_limits<float>::denorm_min();
    }
};

} // namespace tavrine
