#pragma once

#include "engine/render/SpriteBaker.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrine {

// How one rectangle of 32-bit pixels becomes another size, a row at a time: averaged over each
// target pixel's area when shrinking, bilinear when growing, copied when the sizes match, with
// colours weighted by their alpha so transparent pixels never darken an edge. A bake and a draw
// straight to the screen go through the same rows, so a sprite looks the same either way. The
// plan keeps its tables between uses (Reset reuses their memory).
class ResamplePlan {
public:
    using View = SpriteBaker::View;

    // Whether the rows of `from` are all alike, and whether each is one colour (a single column
    // is never taken for the latter).
    static void Repeats(const View& src, SDL_Rect from, bool& sameRows, bool& flatRows);
    // `from` of src to a target of toW x toH pixels; the source must outlive the rows made.
    void Reset(const View& src, SDL_Rect from, int toW, int toH);
    // Columns x0 to x1 (exclusive) of target row y as straight-alpha ARGB words, into out[0..).
    // Rows are cheapest asked for in order (a source row read by several is worked once).
    void Row(int y, int x0, int x1, uint32_t* out);

    int width() const { return mToW; }
    int height() const { return mToH; }
    // The source's rows are all alike (so are the target's), or each is one colour (so is each
    // of the target's): what most of a stretched panel is, made for the cost of a row or a column.
    bool sameRows() const { return mSameRows; }
    bool flatRows() const { return mFlatRows; }

private:
    enum class Mode { Copy, Halve, Bilinear, Area };
    struct Tap {
        int index;
        float weight;
    };
    struct Column {
        int left, right; // premultiplied entries of the mixed row, in floats
        float t;         // weight of the right one
    };
    static void AreaTaps(int srcLen, int n, std::vector<int>& start, std::vector<Tap>& taps);
    const uint8_t* SourceRow(int index) const;
    void MakeRow(int y, int x0, int x1, uint32_t* out);
    const float* AcrossRow(int index);
    void BilinearRow(int y, int x0, int x1, uint32_t* out);
    void AreaRow(int y, int x0, int x1, uint32_t* out);

    View mSrc;
    SDL_Rect mFrom{0, 0, 0, 0};
    int mToW = 0, mToH = 0;
    Mode mMode = Mode::Copy;
    // Bilinear: a column's two entries of the mixed row; the mixed row of the last target row.
    std::vector<Column> mCols;
    std::vector<float> mMixed;
    int mMixedRow = -1;
    // Area: per target column and row its source taps; source rows resampled across, kept in
    // slots by index (one more slot than a target row reads, so its rows never share one).
    std::vector<int> mXStart, mYStart;
    std::vector<Tap> mXTaps, mYTaps;
    std::vector<float> mAcross, mAcc;
    std::vector<int> mHeld;
    float mArea = 1;
    bool mSameRows = false, mFlatRows = false;
    std::vector<uint32_t> mFirstRow;       // the one row of a source whose rows are alike, once made
    std::unique_ptr<ResamplePlan> mColumn; // the first column alone, for rows of one colour
};

} // namespace tavrine
