#pragma once

#include "engine/input/InputScript.h"

#include <SDL.h>

#include <optional>

namespace tavrine {

// Turns the window system's input events into input steps in UI units and back, so that a session
// recorded on one screen replays at the same UI positions on another.
class InputEvents {
public:
    // The events a replay stands in for: pointer, key, text, focus and background events.
    static bool IsInput(const SDL_Event& event);
    // The step for an input event the game acts on; none for the rest (other mouse buttons, a mouse
    // moving with no button down, key releases).
    static std::optional<InputStep> FromSDL(const SDL_Event& event);
    // The event of a Down, Move, Up, Key, Text or Window step; false for other steps.
    static bool ToSDL(const InputStep& step, SDL_Event& out);
    // Positions are kept to a hundredth of a unit both ways, so a replay recorded again gives the
    // same positions and replays exactly as well.
    static Vector2 Quantize(Vector2 ui);
};

} // namespace tavrine
