#include "ui/GameExtension.h"

#include "engine/core/Time.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrine {

void GameExtension::SetSprite(Image* image, std::string_view name) {
    if (!image) return;
    image->SetSprite(UIUtil::GetSprite(name));
}

void GameExtension::SetGrey(Graphic* target, bool isGrey) {
    if (!target) return;
    static const Material* sGrey = Material::Find("Materials/UIGrey");
    target->SetMaterial(isGrey ? sGrey : nullptr);
}

void GameExtension::SetAlpha(Graphic* target, float alpha) {
    if (!target) return;
    target->color.a = alpha;
}

Vector2 GameExtension::GetUIPos(const RectTransform& transform) {
    return UIUtil::GetUIPos(transform);
}

float GameExtension::UpdateCD(float value, float scale) {
    return std::max(0.0f, value - Time::deltaTime() * scale);
}

std::string GameExtension::KMB(float value) {
    if (math::Approximately(value, 0)) return "0";
    if (!std::isfinite(value)) return "!KMB"; // fits no range, and has no whole number above it
    // Work from the value as its seven significant digits read (2e12f is 1999999991808 in
    // binary but means 2T), in double, with a hair of slack for the first decimal: 1700 / 1000
    // is 1.69999... in binary, whose first decimal would read 6.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    const double x = std::strtod(buf, nullptr);
    if (value < 1000) {
        std::snprintf(buf, sizeof buf, "%.0f", std::ceil(static_cast<double>(value)));
        return buf;
    }
    static const char* kUnits[] = {"K", "M", "B", "T", "P", "E", "Z", "Y"};
    double d = 1e3;
    for (const char* unit : kUnits) {
        if (x >= d && x < d * 1e3) {
            const double v = x / d;
            const double n = std::floor(v + 1e-9);
            const int t = std::clamp(static_cast<int>(std::floor((v - n) * 10 + 1e-6)), 0, 9);
            if (t != 0)
                std::snprintf(buf, sizeof buf, "%.0f.%d%s", n, t, unit);
            else
                std::snprintf(buf, sizeof buf, "%.0f%s", n, unit);
            return buf;
        }
        d *= 1e3;
    }
    return "!KMB";
}

} // namespace tavrine
