#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelTarget.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tavrine {

struct DrawContext;

// An opaque picture (a backdrop) drawn at another size into a software target's pixels while its
// size keeps changing (a zoom): sampled bilinearly, once per pixel that shows, into a surface kept
// while it zooms, then copied. The software renderer's own stretch made a temporary surface the
// size of the whole picture every frame, most of it off screen.
class ScaledCopy {
public:
    ScaledCopy() = default;
    ScaledCopy(const ScaledCopy&) = delete;
    ScaledCopy& operator=(const ScaledCopy&) = delete;
    ~ScaledCopy();

    // Draws src (pixels of the opaque ARGB8888 surface `pixels`) stretched over the local rectangle
    // dst, faded by color.a; false when the caller should draw it itself (no target, a tint, a
    // turn or mirror, or a copy at its own size).
    bool Draw(const DrawContext& ctx, Rect dst, SDL_FRect src, SDL_Color color, const SDL_Surface* pixels);
    // Frees the kept surface (when the size has settled).
    void Release();
    bool holding() const { return mOut != nullptr; }

    // Room the sampling reuses from one call to the next.
    struct Scratch {
        struct Block; // four output pixels sampled together
        std::vector<uint32_t> row;
        std::vector<int> columns;
        std::vector<uint16_t> weights;
        std::vector<Block> blocks;
        Scratch();
        ~Scratch();
    };
    // The bilinear sampling, exposed for tests: `from` (pixels of src) stretched to toW x toH
    // pixels, of which out receives the part whose top-left is (ox, oy). Pixel centres map onto
    // pixel centres; the edges repeat.
    static void Sample(const SDL_Surface* src, SDL_Rect from, int toW, int toH, int ox, int oy,
                       SDL_Surface* out, Scratch& scratch);

private:
    SDL_Surface* mOut = nullptr;
    PixelTarget::Spans mSpans;
    Scratch mScratch;
    bool mPending = false; // a copy of mOut may still wait to be written
};

} // namespace tavrine
