#pragma once

#include "engine/render/Graphic.h"

#include <array>

namespace tavrine {

// The glowing link from a healing virus to one it heals: a straight band from the object's pivot to
// `toPos` (local units) that blends from the healer's hit-point colour to the patient's.
class CureLine : public Graphic {
    TAVRINE_TYPE(CureLine)

public:
    // One colour per hit-point step 0..5.
    static const std::array<Color, 6> colors;

    float width = 12;
    // Pieces the band is cut into for the blend.
    int segments = 8;

    Vector2 toPos{};
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    CureLine() { raycastTarget = false; }

    void SetData(int colorIndex, int endColorIndex, Vector2 toPos);
    void Draw(const DrawContext& ctx) override;

    static const Color& StepColor(int index);
};

} // namespace tavrine
