#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tavrine {

// A sprite stretched to any size and blended over the screen in one pass over the pixels it
// covers: bilinear in fixed point on colours weighted by their alpha, tinted and faded, with no
// surface in between. For sizes that change every frame (a pop-in, a zoom), where a bake would be
// used once; within a few levels of the bake's area-averaged pixels, and a good deal cheaper than
// the renderer's scaled copy. The plan keeps its tables between uses.
class BilinearBlend {
public:
    // `from` of an ARGB8888 surface (which must outlive the rows drawn) to toW x toH pixels,
    // colour-modulated by color's red, green and blue and faded by its alpha.
    void Reset(const SDL_Surface* argb, SDL_Rect from, int toW, int toH, SDL_Color color);
    // Blends columns x0 to x1 (exclusive) of target row y over dst[0..x1 - x0).
    void Row(int y, int x0, int x1, uint32_t* dst);

private:
    struct Column {
        int left, right; // source columns, from the first one needed
        int16_t t;       // weight of the right one, of 128
    };
    const uint8_t* mBase = nullptr;
    int mPitch = 0;
    SDL_Rect mFrom{0, 0, 0, 0};
    int mToW = 0, mToH = 0;
    uint16_t mMod[4] = {255, 255, 255, 255}; // per channel (b, g, r, a) of 255
    std::vector<Column> mCols;
    std::vector<int16_t> mMixed; // the two source rows of a target row mixed, 4 per column
};

} // namespace tavrine
