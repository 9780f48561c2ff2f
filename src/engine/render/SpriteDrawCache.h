#pragma once

#include "engine/core/Math.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <cstddef>

namespace tavrine {

// For renderers that draw on the CPU: a sprite (or a nine-slice piece of one) drawn at another
// size, with a colour, turned or mirrored costs a temporary surface and a slow blend per draw
// there. Instead it is baked when drawn the same way again (size, tint, mirroring and the turn in
// steps of kTurnStep degrees), and then copied unscaled; until then an unturned, unmirrored one is
// drawn straight onto the screen. A piece of a stretched panel (kSteadyFrames frames running
// before it is baked) is drawn so with the very pixels of its bake. The least recently drawn
// bakes go first when the cache outgrows its budget. The bakes' pixels live in one block of the
// budget's size, so their churn never spreads the heap. Accelerated renderers do all this for
// free and draw the sprite directly.
class SpriteDrawCache {
public:
    static constexpr float kTurnStep = 1.0f; // degrees: 45, 30 and 90 stay exact
    static constexpr int kSteadyFrames = 3;
    static constexpr size_t kBudgetBytes = 24u << 20; // all bakes together, unless set otherwise
    static constexpr long kMaxPixels = 640 * 640;     // larger draws are not baked
    // Bakes past this many pixels in one frame wait for a later frame and are drawn directly
    // meanwhile: a view opening with dozens of stretched pieces spreads its baking over frames.
    // One bake larger than this (a big panel) is made in bands of rows over several frames.
    static constexpr long kBakePixelsPerFrame = 128 * 1024;
    // Bakes drawn with `keep` are not dropped to make room, up to this many bytes of them.
    static constexpr size_t kKeptBytes = 4u << 20;
    static constexpr size_t kPrefaultPerFrame = 512u << 10; // of the budget's memory, once baking began
    // Drawn into the CPU's pixels, a turned sprite is turned as it is drawn until it has held its
    // angle step for this many frames in a row, then baked turned.
    static constexpr uint64_t kHeldFrames = 4;

    // Draws src (texture pixels of the source AtlasPages gave for the sprite: all of it or a
    // piece) over rect in the context's local space; false when the caller should draw it itself
    // (nothing to bake, turned or mirrored and not drawn this way before, an accelerated
    // renderer, a skewed transform).
    static bool Draw(const DrawContext& ctx, const Sprite& sprite, const AtlasPages::Source& source,
                     bool grey, Rect rect, SDL_FRect src, SDL_Color color, bool keep = false);
    // For a view made ahead and not shown yet: makes now, within what is left of the frame's share
    // of baking, the bake that drawing so would make on the first frames it shows, so that it
    // shows as a copy from its first frame. False while some of it is left for a later frame.
    static bool BakeAhead(const DrawContext& ctx, const Sprite& sprite, const AtlasPages::Source& source,
                          bool grey, Rect rect, SDL_FRect src, SDL_Color color, bool keep = false);
    // Whether the frame has some of its share of baking left.
    static bool canBakeAhead();
    // A new frame, with its own share of baking.
    static void BeginFrame();
    static void ReleaseRenderer(SDL_Renderer* renderer);
    static void Clear();
    // Drops every bake and holds them to `bytes` from now on.
    static void SetBudget(size_t bytes);
    static size_t budget();
    static size_t bytes();
    static size_t count();
    // Bakes begun and not finished (made in bands over frames).
    static size_t unfinished();
};

} // namespace tavrine
