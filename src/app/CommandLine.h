#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrine {

// The game's command line.
struct CommandLine {
    bool headless = false;
    bool noDraw = false; // skip drawing (headless balance runs: the world runs the same, many times faster)
    int64_t frames = -1;
    double fixedDt = 0;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string screenshot;
    std::string stateOut;
    std::string record; // write the input the session receives to this file
    std::string replay; // play this input script or recording instead of the window's input
    std::string frameTimes; // per-frame CPU time of update, late update and drawing (CSV)
    bool autoplay = false;
    std::string player; // who plays the battles under --autoplay: bot (default) or a player model
    int battles = 0;    // end the run once this many battles have ended (0: no limit)
    bool battle = false; // start a battle as soon as the main screen is up
    bool mining = false; // open the mining planet as soon as the main screen is up
    bool help = false;

    // Parses argv; on a bad option returns none and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

} // namespace tavrine
