/*
 * Computes eased progress from closed-form curves and converts curves to and from names and JSON.
 * Evaluate settles both ends first, so the formulas only see t strictly between 0 and 1. Naming,
 * parsing and numeric JSON share one table indexed by the enum's value, which ties saved numbers
 * to the enum's order. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace tavrine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Must stay in the enum's order: position is the only link between a name and its curve.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet at
// 1. For t = 0.5 the second arc applies: t becomes about -0.045, giving 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out forms of t^n.
float InPow(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float OutPow(float t, int n) {
    return 1 - std::pow(1 - t, static_cast<float>(n));
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625 and t = 0.75 gives 0.9375.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

} // namespace

float ease::Evaluate(Ease e, float t, float s) {
    if (!(t > 0)) return 0; // NaN reads as the start
    // The exact ends matter: the InExpo formula alone would start at 2^-10, not 0.
    if (t >= 1) return 1;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        // Negative while t < s / (s + 1), about 0.63 for the default overshoot; that is the pull
        // backwards.
        return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, so s is enlarged to keep the overshoot visible. The
        // halves meet at 0.5 whatever s is.
        float c = s * 1.525f;
        if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
        float u = 2 * t - 2;
        return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::InElastic:
        // A sine of period 0.3 under a growing exponential; the phase 10.75 puts it at -1 when t =
        // 1, so the curve lands on 1.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which eases linearly, in line with Name.
    return t;
}

std::string_view ease::Name(Ease e) {
    // A negative value turns into a huge index, so the single bound check covers it too.
    auto i = static_cast<size_t>(e);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

bool ease::Parse(std::string_view name, Ease& out) {
    // On no match, out is left untouched.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

void to_json(nlohmann::json& j, Ease e) {
    j = std::string(ease::Name(e));
}

void from_json(const nlohmann::json& j, Ease& e) {
    if (j.is_string() && ease::Parse(j.get<std::string>(), e)) return;
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v < static_cast<int>(kNames.size())) {
            e = static_cast<Ease>(v);
            return;
        }
    }
    // Unknown names, out-of-range numbers and fractional numbers such as 3.0 all end here, with e
    // unchanged.
    throw nlohmann::json::type_error::create(302, "expected the name of an easing curve", &j);
}

} // namespace tavrine
