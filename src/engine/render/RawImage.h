#pragma once

#include "engine/render/Graphic.h"

#include <string>

namespace tavrine {

// A whole texture by resource path ("Textures/bg_space"). uvRect picks the part shown in texture
// units (0..1, v up); beyond 0..1 the texture repeats, so scrolling uvRect.x/y scrolls a backdrop.
class RawImage : public Graphic {
    TAVRINE_TYPE(RawImage)

public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};

    void Draw(const DrawContext& ctx) override;
};

} // namespace tavrine
