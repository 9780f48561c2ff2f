#pragma once

#include "engine/render/BilinearBlend.h"
#include "engine/render/ResamplePlan.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tavrine {

// The pixels a software renderer draws into, written directly. SDL's software renderer queues
// every copy, sets up a blit for it and blends one pixel at a time; the common draw here (a
// sprite copied 1:1 from pixels in memory, maybe faded) is blended four pixels at a time instead,
// skipping the fully transparent parts of each row and copying the opaque ones. Draws that
// cannot be done here (scaled, turned, tinted, text) still go through SDL: the queue is flushed
// before writing, so the two keep their order.
class PixelTarget {
public:
    // Where a sprite's pixels are visible: per row of its rectangle, the first and one past the
    // last column that is not fully transparent, and whether everything between is opaque.
    struct Spans {
        struct Row {
            uint16_t x0 = 0, x1 = 0;
            bool opaque = false;
        };
        SDL_Rect rect{0, 0, 0, 0}; // the part of the pixels described
        std::vector<Row> rows;
        static Spans Of(const SDL_Surface* argb, SDL_Rect rect);
    };

    // The surface a software renderer draws into (a window's surface, an off-screen one), or none
    // to stop writing to it. Only 32-bit surfaces with red, green and blue at bits 16, 8 and 0 are
    // taken (with or without alpha).
    static void Bind(SDL_Renderer* renderer, SDL_Surface* surface);
    // The target for a frame drawn on renderer, or none when it draws elsewhere (an accelerated
    // renderer, a target texture, an unbound one). Flushes what SDL has queued so far.
    static PixelTarget* Begin(SDL_Renderer* renderer);

    // Call before handing SDL a draw: the direct writes so far are done first, and the next one
    // flushes SDL's queue.
    void Queued();
    // Copies `from` of an ARGB8888 surface unscaled with its top-left at (x, y) in viewport
    // pixels, blended over what is there with alpha scaled by `alpha` / 255, inside clip (viewport
    // pixels, none: the viewport). spans (of a rectangle holding `from`, else ignored) lets
    // transparent parts be skipped. Copies are gathered and written together by Finish (or the
    // next Queued); the source pixels must stay until then.
    void Blend(const SDL_Surface* argb, SDL_Rect from, int x, int y, uint8_t alpha, const SDL_Rect* clip,
               const Spans* spans);
    // Draws `from` of an ARGB8888 surface resampled to the size of `to` (viewport pixels), tinted by
    // color's red, green and blue, and blended with its alpha, inside clip: the same pixels as a
    // bake of it (SpriteBaker::Resample, then SpriteBaker::Tint) copied with Blend (within a level
    // where its rows repeat, which are made from one row or column), made row by row as the
    // screen is written, with nothing kept. For sizes that change every frame. False
    // (nothing drawn) when `from` is not inside the surface. The source pixels must stay until
    // Finish.
    bool BlendScaled(const SDL_Surface* argb, SDL_Rect from, SDL_Rect to, SDL_Color color,
                     const SDL_Rect* clip);
    // The same draw made bilinear in fixed point (BilinearBlend): within a few levels of it and
    // much cheaper, for a size that changes every frame and is not worth a bake.
    bool BlendStretched(const SDL_Surface* argb, SDL_Rect from, SDL_Rect to, SDL_Color color,
                        const SDL_Rect* clip);
    // Whether BlendScaled draws `from` for little more than the cost of a copy: its rows are all
    // alike, or each row is one colour (the middle and edges of a nine-sliced panel).
    static bool Repeats(const SDL_Surface* argb, SDL_Rect from);
    // A colour (straight alpha) blended over a rectangle of viewport pixels, inside clip.
    void Fill(SDL_Rect rect, SDL_Color color, const SDL_Rect* clip);
    // The same, blended as the software renderer blends a plain-coloured triangle, so a shape
    // drawn as triangles elsewhere looks the same when filled here.
    void Shade(SDL_Rect rect, SDL_Color color, const SDL_Rect* clip);
    void Finish();
    // Finishes every bound target: call before freeing pixels a gathered copy may still read.
    static void FinishAll();
    // Copies written directly since Begin.
    int copies() const { return mCopies; }
    // Spans of a sprite rectangle of a surface, kept until the atlas pages are made again.
    static const Spans* SpansOf(const SDL_Surface* argb, SDL_Rect rect);
    // Forgets the bound surfaces and kept spans (at shutdown, or when the renderer goes).
    static void Release(SDL_Renderer* renderer);

    // The blend on one row, exposed for tests: n ARGB pixels of src over dst.
    static void BlendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha);
    // One ARGB colour over n pixels, the same blend.
    static void FillRow(uint32_t color, uint32_t* dst, int n);
    // One ARGB colour over n pixels as Shade blends it: each channel s * a / 256 + d * (255 - a)
    // / 256, both rounded down (alpha as if the colour's were 255); an opaque colour replaces.
    static void ShadeRow(uint32_t color, uint32_t* dst, int n);

private:
    struct Job {
        const SDL_Surface* src = nullptr; // none: a fill with colour
        uint32_t color = 0;
        bool shade = false;     // a fill blended as Shade does
        SDL_Rect f{0, 0, 0, 0}; // source rectangle, drawn with its top-left at x, y
        int x = 0, y = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the clipped destination
        const Spans* spans = nullptr;
        uint8_t alpha = 255;
        int plan = -1;             // resampled to its destination's size by mPlans[plan]
        uint32_t tint = 0xFFFFFFu; // red, green and blue of a resampled copy
        // A resampled copy whose source rows are all alike has every row alike: made once, at
        // mMadeRows[madeRow]. One whose rows are each one colour has each target row one colour.
        bool sameRows = false, flatRows = false;
        size_t madeRow = 0;
        int stretch = -1; // drawn by mStretches[stretch]
    };
    uint32_t* RowAt(int dy) const;
    void Rows(const Job& j, int ya, int yb); // rows ya..yb of a job
    void ScaledRows(const Job& j, int ya, int yb);
    // The destination of a copy to `to`, clipped; false when nothing of it shows.
    bool Clipped(SDL_Rect to, const SDL_Rect* clip, Job& j) const;
    // Whether r is a non-empty part of the pixels of argb.
    static bool Within(const SDL_Surface* argb, SDL_Rect r);
    // Lets the renderer draw what it has queued before pixels are written directly.
    void FlushQueued();
    void AddFill(SDL_Rect rect, SDL_Color color, const SDL_Rect* clip, bool shade);

    std::vector<Job> mJobs;
    std::vector<ResamplePlan> mPlans; // of this frame's resampled copies, kept for their memory
    size_t mPlansUsed = 0;
    std::vector<BilinearBlend> mStretches; // of this frame's stretched copies, the same way
    size_t mStretchesUsed = 0;
    std::vector<uint32_t> mRow;      // one resampled row
    std::vector<uint32_t> mMadeRows; // rows of this frame's copies made once for all their rows
    std::vector<uint32_t> mBandStart, mBandFill, mBandJobs; // jobs by band of rows, in order
    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mSurface = nullptr;
    SDL_Rect mViewport{0, 0, 0, 0};
    bool mQueued = false;
    int mCopies = 0;
};

} // namespace tavrine
