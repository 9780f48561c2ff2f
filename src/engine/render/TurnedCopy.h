#pragma once

#include "engine/render/PixelTarget.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tavrine {

// A sprite drawn turned at the angle it has, straight from its unturned pixels at the size it
// shows: sampled bilinearly with alpha as weight (as SpriteBaker::Turn samples) in whole numbers,
// into a surface of a small pool, then blended like any copy. A spinning sprite turned to a new
// angle step every frame, and each step was baked (or turned by the renderer) anew.
class TurnedCopy {
public:
    // Turned boxes larger than this each way are left to the caller.
    static constexpr int kMaxSide = 256;

    // The unturned pixels premultiplied by alpha, with a clear border of one pixel.
    struct Source {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0; // of the sprite, without the border
        size_t bytes() const { return pixels.size() * 4; }
    };
    static void Prepare(const SDL_Surface* argb, Source& out);

    // The size of the box the source fills turned by `degrees`, as SpriteBaker::Turn makes it.
    static void Box(const Source& src, float degrees, int& w, int& h);
    // Blends src turned clockwise on screen by `degrees` about its centre, with the centre at
    // (cx, cy) in viewport pixels, faded by alpha / 255, inside clip. False (nothing drawn) when
    // the turned box is too large.
    static bool Draw(PixelTarget& target, const Source& src, float cx, float cy, float degrees, uint8_t alpha,
                     const SDL_Rect* clip);
    // The turned pixels (straight alpha) into out, whose size is the box's; for tests.
    static void Turn(const Source& src, float degrees, SDL_Surface* out);
};

} // namespace tavrine
