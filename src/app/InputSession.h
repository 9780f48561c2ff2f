#pragma once

#include <string>

namespace tavrine {

struct CommandLine;

// Records the input a session receives (--record) and plays a script or a recording back
// (--replay), both at the platform's event poll, where the window's events enter the game. While a
// script plays, the window's own input is ignored; once it has ended it takes over again.
class InputSession {
public:
    // Before the engine starts. Reads the script to replay (a bad line is logged and skipped) and
    // takes its seed and frame step where the command line gives none. A recording needs both to
    // replay, so a session being recorded gets a seed and a fixed step of 1/60 s when none was given.
    // False with `error` when the script cannot be read.
    static bool Prepare(CommandLine& cmd, std::string& error);
    // Once the engine runs: hooks the player and the recorder onto the event poll.
    static void Install();
};

} // namespace tavrine
