#pragma once

#include "engine/core/Math.h"

namespace tavrine {

// The virtual UI space every widget and battle object lives in, and its mapping to the screen.
// Width and height follow the screen's aspect from a reference resolution (1080 x 1920 unless a
// canvas scaler says otherwise): tall screens keep the reference width and grow in height, wide
// screens grow in width. UI positions start at the bottom-left corner (x right, y up); world
// positions are the same units with the origin at the screen's centre.
//
// Screen positions are drawable pixels from the bottom-left corner, y up.
class UISpace {
public:
    // The virtual size for a screen of w x h pixels and a reference resolution.
    static Vector2 VirtualSize(float screenWidth, float screenHeight, Vector2 reference);

    // Reads the drawable size of the display and updates the space (and the root rectangle of
    // every transform). Cheap; called before input is handled and before each frame is drawn.
    static void Refresh();
    // Sets the screen size directly (tests, benchmarks, off-screen drawing).
    static void SetScreenSize(int pixelWidth, int pixelHeight);
    static void SetReferenceResolution(Vector2 reference);

    static Vector2 referenceResolution() { return sReference; }
    static int screenWidth() { return sScreenW; }
    static int screenHeight() { return sScreenH; }
    static float width() { return sSize.x; }
    static float height() { return sSize.y; }
    static Vector2 size() { return sSize; }
    // Screen pixels per UI unit.
    static float pixelsPerUnit() { return sSize.x > 0 ? static_cast<float>(sScreenW) / sSize.x : 1.0f; }

    static Vector2 ScreenToUI(Vector2 screen);
    static Vector2 UIToScreen(Vector2 ui);
    static Vector2 ScreenToWorld(Vector2 screen) { return UIToWorld(ScreenToUI(screen)); }
    static Vector2 WorldToScreen(Vector2 world) { return UIToScreen(WorldToUI(world)); }
    static Vector2 UIToWorld(Vector2 ui) { return ui - sSize * 0.5f; }
    static Vector2 WorldToUI(Vector2 world) { return world + sSize * 0.5f; }

private:
    static void Apply(int w, int h);

    static inline Vector2 sReference{1080, 1920};
    static inline int sScreenW = 1080, sScreenH = 1920;
    static inline Vector2 sSize{1080, 1920};
};

} // namespace tavrine
