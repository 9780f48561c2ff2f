#pragma once

#include "engine/core/Math.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// One line of an input script: a setting, an event as the game received it, or a scripted action.
// Positions are UI units (1080 wide, origin bottom-left); times are seconds of the unscaled game
// clock, which under a fixed step is frames times the step.
struct InputStep {
    enum class Kind {
        Seed,       // seed N: the game's random seed
        Step,       // step SECONDS: the fixed frame step
        Screen,     // screen W H: drawable pixels of the recording's screen
        Down,       // down ID X Y (ID -1 is the mouse, others are fingers)
        Move,       // move ID X Y
        Up,         // up ID X Y
        Key,        // key NAME [repeat]: a key went down
        Text,       // text "STRING": typed text
        Window,     // window focus-lost|focus-gained|minimized|restored|background|foreground
        Tap,        // tap X Y: press now, release next frame
        Hold,       // hold SECONDS X Y
        Drag,       // drag SECONDS X1 Y1 X2 Y2 [X3 Y3 ...]: press, follow the path, release
        Wait,       // wait SECONDS
        WaitFrames, // wait-frames N
        WaitOpen,   // wait-open VIEW [TIMEOUT]
        WaitClosed, // wait-closed VIEW [TIMEOUT]
        TapOn,      // tap-on VIEW OBJECT [TIMEOUT]: tap the drawn centre of a named object
        WaitText,   // wait-text VIEW OBJECT "TEXT" [TIMEOUT]: until a text on or in the object shows TEXT
        Quit,       // quit: the session ends after this frame
        Repeat,     // repeat N [until-open VIEW | until-closed VIEW]: the steps up to its "end", N times
                    // or until the view is shown (gone) when a round begins
        End,        // end: closes a repeat; each round takes at least a frame
        IfOpen,     // if-open VIEW: the next step (or repeat block) runs only when the view is shown
        IfClosed,   // if-closed VIEW: ... only when it is not
    };
    static constexpr double kDefaultTimeout = 10;
    static constexpr int64_t kScriptFinger = 0; // the finger that scripted gestures use

    Kind kind = Kind::Wait;
    int line = 0;
    int64_t frame = -1; // "at FRAME": not before this frame; -1 runs as soon as it is reached
    double time = -1;   // the game clock when it was recorded (for readers; replay goes by frame)
    int64_t pointer = kScriptFinger;
    std::vector<Vector2> points;
    double seconds = 0;   // duration, timeout or frame step
    uint64_t number = 0;  // seed, frame count, screen width
    uint64_t number2 = 0; // screen height
    SDL_Keycode key = SDLK_UNKNOWN;
    bool repeat = false;
    std::string name;      // view, text or window event
    std::string text;      // the text wait-text waits for
    std::string object;    // the named object of tap-on
    bool untilOpen = true; // repeat: until-open (true) or until-closed
    size_t partner = 0;    // repeat and end: the index of the other end of the block in the script

    bool isSetting() const { return kind == Kind::Seed || kind == Kind::Step; }
};

// The text form of input scripts: one step per line, blank lines and "#" comments allowed. A
// recording is a script of "at FRAME TIME ..." event lines after its settings.
class InputScript {
public:
    std::vector<InputStep> steps;
    std::optional<uint64_t> seed;
    std::optional<double> step;

    // Parses one line; none for a blank or comment line. On a bad line returns none and sets `error`.
    static std::optional<InputStep> ParseLine(std::string_view text, int line, std::string& error);
    // The line that ParseLine reads back as the same step.
    static std::string Format(const InputStep& step);

    // Parses a whole text. Bad lines are skipped, each reported in `errors` as "LINE: problem", so
    // a recording cut short by a crash still plays up to its last whole line.
    static InputScript Parse(std::string_view text, std::vector<std::string>& errors);

    static std::string KeyName(SDL_Keycode key);
    static SDL_Keycode KeyFromName(const std::string& name);
};

} // namespace tavrine
