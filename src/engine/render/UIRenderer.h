#pragma once

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace tavrine {

class GameObject;
class Graphic;
struct DrawContext;

// Draws every active graphic of the loaded scenes in hierarchy order (the active scene's roots,
// then the kept objects'), children after their parent. Canvas groups fade and gate subtrees,
// masks clip them, and canvases that override sorting lift theirs into a layer of their own.
// The same walk answers pointer raycasts, so what is hit is exactly what is seen on top.
class UIRenderer {
public:
    struct Item {
        Graphic* graphic = nullptr;
        Affine2D toPixel; // the graphic's local space to drawable pixels (y down)
        Rect rect;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
    };

    // The render pass: refreshes the UI space from the display and draws.
    static void Draw(SDL_Renderer* renderer);
    // Draws onto any renderer whose output is w x h pixels (benchmarks, off-screen shots).
    static void DrawTo(SDL_Renderer* renderer, int w, int h);

    // The graphics under a screen point (pixels from the bottom-left), top-most first: raycast
    // targets only, inside their masks, not under a group that lets rays through.
    static void RaycastAll(Vector2 screen, std::vector<Graphic*>& out);
    static Graphic* Raycast(Vector2 screen);

    // A view made ahead and kept hidden: after each frame's drawing, its graphics are laid out as
    // they will show and prepare what their first draw would make (texts, a few a frame, and the
    // images' bakes within the frame's share of baking), until all is made or it is shown.
    static void PrepareAhead(GameObject* root);
    // Views still waiting to be prepared.
    static size_t preparing();

    // Graphics drawn by the last DrawTo.
    static int lastDrawCount() { return sLastDrawCount; }
    // Of those pieces, the ones written straight into a software renderer's pixels.
    static int lastDirectCount() { return sLastDirectCount; }

private:
    struct Layer {
        int order = 0;
        std::vector<Item> items;
    };
    struct State {
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
        int layer = 0;
    };
    class Walker;
    static void RunPrepares(DrawContext& ctx);
    // Whether an item's rectangle, as drawn, covers the whole w x h screen.
    static bool CoversScreen(const Item& it, int w, int h);

    static inline int sLastDrawCount = 0;
    static inline int sLastDirectCount = 0;
};

} // namespace tavrine
