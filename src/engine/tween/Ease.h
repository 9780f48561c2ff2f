#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace tavrine {

// The easing curves tweens use. Every curve maps 0 to 0 and 1 to 1; back and elastic overshoot
// in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace ease {
// The standard overshoot of the back curves.
constexpr float kBackOvershoot = 1.70158f;

// The eased value of t in [0, 1] (t is clamped). `overshoot` only shapes the back curves.
float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);
std::string_view Name(Ease ease);
// Reads a curve by its name ("OutBack", case-sensitive); false for an unknown name.
bool Parse(std::string_view name, Ease& out);
} // namespace ease

// Templates write a curve by name or by number; anything else is a value that does not fit.
void to_json(nlohmann::json& j, Ease e);
void from_json(const nlohmann::json& j, Ease& e);

} // namespace tavrine
