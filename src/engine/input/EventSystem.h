#pragma once

#include "engine/core/Math.h"

#include <SDL.h>

#include <cstdint>

namespace tavrine {

class GameObject;
struct PointerEventData;

// Turns mouse and touch events into pointer events on the top-most raycast target: down, up,
// click, begin-drag, drag, end-drag and drop, each pointer on its own (the mouse is -1, fingers
// by id). A drag starts once the pointer has moved the drag threshold from where it went down;
// a click needs the release on the handler that took the press and no drag in between.
class EventSystem {
public:
    // Starts listening to the platform's events (once).
    static void Install();
    static void HandleEvent(const SDL_Event& event);

    // The same steps for input that does not come from SDL (tests, the autoplay bot). Screen
    // positions are drawable pixels from the bottom-left corner.
    static void PointerDown(int64_t pointerId, Vector2 screen);
    static void PointerMove(int64_t pointerId, Vector2 screen);
    static void PointerUp(int64_t pointerId, Vector2 screen);
    // Ends every pointer without clicks or drops (the window lost focus).
    static void CancelAll();

    // Where the window's mouse points and normalised finger positions are in screen positions, and
    // back (recording and replay).
    static Vector2 MouseToScreen(int x, int y);
    static Vector2 FingerToScreen(float x, float y);
    static void ScreenToMouse(Vector2 screen, int& x, int& y);
    static void ScreenToFinger(Vector2 screen, float& x, float& y);

    static float dragThreshold() { return sDragThreshold; }
    static void SetDragThreshold(float pixels) { sDragThreshold = pixels; }
    static bool IsPointerDown(int64_t pointerId);
    static int activePointerCount();
    // The state of a pointer that is down; none otherwise.
    static const PointerEventData* pointer(int64_t pointerId);

    // The object receiving keyboard text (an input field being edited).
    static GameObject* selected();
    static void SetSelected(GameObject* object);

    // Finds the top-most raycast target at a screen point.
    static GameObject* RaycastObject(Vector2 screen);

private:
    static inline float sDragThreshold = 10;
};

} // namespace tavrine
