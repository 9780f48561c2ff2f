#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace tavrine {

class Graphic;
class Image;
class RectTransform;

// Sprite, grey and alpha helpers, the cool-down step and the short number text.
class GameExtension {
public:
    static void SetSprite(Image* image, std::string_view name);
    // The grey material ("Materials/UIGrey") on an image or text, or back to the default.
    static void SetGrey(Graphic* target, bool isGrey);
    static void SetAlpha(Graphic* target, float alpha);
    static Vector2 GetUIPos(const RectTransform& transform);
    // max(0, value - frame time x scale).
    static float UpdateCD(float value, float scale = 1);
    // Compact amount text: "0", whole numbers below 1000 rounded up, then one truncated decimal
    // with K, M, B, T, P, E, Z, Y ("1.9K", "2.5M", "1K"); "!KMB" from 1e27 up.
    static std::string KMB(float value);
};

} // namespace tavrine
