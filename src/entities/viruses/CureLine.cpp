/*
 * Draws a straight band as a row of flat-coloured quads that step from one colour to another.
 * SetData stores the end point and looks up both colours, and Draw reads them on each call, so the
 * data must be set before the band shows anything.
 */
#include "entities/viruses/CureLine.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/UIJson.h"

#include <algorithm>

namespace tavrine {

namespace {
constexpr Color Rgb(int r, int g, int b) {
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}
} // namespace

const std::array<Color, 6> CureLine::colors = {Rgb(233, 215, 70), Rgb(132, 223, 70), Rgb(64, 218, 222),
                                               Rgb(69, 161, 224), Rgb(187, 70, 220), Rgb(220, 83, 71)};

const TypeInfo& CureLine::StaticType() {
    static TypeInfo& t = RegisterClass<CureLine, Component>("Tavrine.CureLine", &Graphic::StaticType())
                             .Field("width", &CureLine::width)
                             .Field("segments", &CureLine::segments);
    return t;
}

const Color& CureLine::StepColor(int index) {
    // Clamping comes before the cast, so -1 gives the first colour and 9 the last instead of
    // indexing outside the array.
    return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(colors.size()) - 1))];
}

void CureLine::SetData(int colorIndex, int endColorIndex, Vector2 to) {
    toPos = to;
    startColor = StepColor(colorIndex);
    endColor = StepColor(endColorIndex);
}

void CureLine::Draw(const DrawContext& ctx) {
    const SDL_Color base = DrawColor(ctx);
    const float length = toPos.magnitude();
    // The length test also protects the division by length below.
    if (base.a == 0 || width <= 0 || length <= 0) return;
    const int n = std::clamp(segments, 1, 64);
    const Vector2 d = toPos / length;
    // Half the width, at right angles to the band: for toPos (100, 0) and width 12 this is (0, 6),
    // so the band spans y from -6 to 6.
    const Vector2 side{-d.y * width * 0.5f, d.x * width * 0.5f};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < n; ++i) {
        const Vector2 a = toPos * (static_cast<float>(i) / n), b = toPos * (static_cast<float>(i + 1) / n);
        const MeshVertex quad[4] = {
            {a + side, {0, 0}}, {b + side, {0, 0}}, {b - side, {0, 0}}, {a - side, {0, 0}}};
        // Each piece takes the blend at its middle.
        const Color c = Color::Lerp(startColor, endColor, (i + 0.5f) / n);
        // The graphic's own colour tints the blend, and its alpha fades the whole band.
        const SDL_Color piece{static_cast<Uint8>(base.r * c.r), static_cast<Uint8>(base.g * c.g),
                              static_cast<Uint8>(base.b * c.b), static_cast<Uint8>(base.a * c.a)};
        ctx.Mesh(nullptr, quad, kQuad, piece);
    }
}

} // namespace tavrine
