#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/ScaledCopy.h"
#include "engine/render/TextureCache.h"

#include <array>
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
    // Starts making, in the background, the texture for this image drawn `factor` times the size
    // it showed at its last draw (the end of a zoom known in advance), so that it is an unscaled
    // copy as soon as it settles there. Nothing before the first draw.
    void MakeAhead(SDL_Renderer* renderer, float factor);
    bool DrawsOpaque(const DrawContext& ctx) const override;
    void DrawCovered(const DrawContext& ctx) override;

private:
    // The texture to draw from: the one made for the size it shows once that size held for a few
    // draws (made in the background), the screen's scale until then.
    const TextureCache::Entry* Sized(const DrawContext& ctx);
    static constexpr int kSteadyDraws = 8;
    float mWantX = 0, mWantY = 0; // the texture scale the last draw asked for
    int mSteady = 0;              // draws in a row that asked for it
    float mUsedX = 0, mUsedY = 0; // the scale drawn from (0: the screen's)
    float mShownX = 0, mShownY = 0; // pixels across and down the whole texture showed at the last draw
    bool mKeepPixels = false;       // the last draw copied from the pixels in memory
    // Draw it stretched while its size changes, one per repeat of the texture shown (the rest
    // go through the renderer).
    std::array<ScaledCopy, 4> mZoom;
};

} // namespace tavrine
