#pragma once

#include "engine/core/Math.h"

#include <SDL.h>

#include <string>

namespace tavrine {

class SpriteAtlas;

// A named rectangle of an atlas page. Pixel rectangle with the origin at the page's top-left;
// border is the nine-slice inset in pixels (left, bottom, right, top).
struct Sprite {
    std::string name;
    const SpriteAtlas* atlas = nullptr;
    int index = -1; // position among the atlas's sprites
    int page = 0;
    SDL_Rect rect{0, 0, 0, 0};
    Vector2 pivot{0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};

    Vector2 size() const { return {static_cast<float>(rect.w), static_cast<float>(rect.h)}; }
    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
    // The resource path of the page image this sprite is cut from.
    const std::string& pagePath() const;
};

} // namespace tavrine
