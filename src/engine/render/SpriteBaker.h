#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace tavrine {

// Pixel work done once so that drawing is a plain copy: resampling a sprite to the size it is
// drawn at, baking a fixed tint or the grey look into it, turning it. Colours are averaged with
// their alpha as weight, so transparent pixels never darken an edge.
class SpriteBaker {
public:
    // Read-only 32-bit pixels with the byte index of each channel.
    struct View {
        const uint8_t* base = nullptr;
        size_t stride = 0;
        int r = 0, g = 1, b = 2, a = 3;
        static View Rgba(const uint8_t* base, size_t stride) { return {base, stride, 0, 1, 2, 3}; }
        static View Of(const SDL_Surface* argb); // an ARGB8888 surface
    };

    // Fills `to` of an ARGB8888 surface with `from` of src: averaged over each target pixel's
    // area when shrinking, bilinear when growing, copied when the sizes match. Only the rows
    // rowBegin to rowEnd (exclusive; -1: the last) of `to` are written, so a big one can be made
    // in bands, each the same as in one go.
    static void Resample(const View& src, SDL_Rect from, SDL_Surface* dst, SDL_Rect to, int rowBegin = 0,
                         int rowEnd = -1);
    // Repeats the outermost pixels of `r` one pixel outwards onto pixels nothing was drawn on.
    static void Extrude(SDL_Surface* argb, SDL_Rect r);
    // In place: optionally the grey look (luma), then colour x tint / 255 per channel, the same
    // arithmetic as a colour-modulated copy; rows rowBegin to rowEnd as in Resample.
    static void Tint(SDL_Surface* argb, bool grey, SDL_Color tint, int rowBegin = 0, int rowEnd = -1);
    // The same on n ARGB words.
    static void TintRow(uint32_t* row, int n, bool grey, SDL_Color tint);
    // A new ARGB8888 surface holding src turned clockwise on screen by `degrees` (y down) about
    // its centre, bilinear, in the smallest box around it; mirrored first when asked.
    static SDL_Surface* Turn(const SDL_Surface* argb, float degrees, bool flipX, bool flipY);
    // Luma of a colour as the grey look uses it.
    static uint8_t Luma(uint8_t r, uint8_t g, uint8_t b) {
        return static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
    }
};

} // namespace tavrine
