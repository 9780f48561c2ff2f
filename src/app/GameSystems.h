#pragma once

#include <string>

namespace tavrine {

// The start-up steps that reach into other subsystems, one function per step, so the loading
// sequence reads as a script and each subsystem is reached in exactly one place.
class GameSystems {
public:
    // Registers the data proxy; from then on it is reachable as D.I.
    static void RegisterDataProxy();
    // Sets the target frame rate from the constants row.
    static void ApplyFrameRate();
    static void LoadAtlases();
    static void WarmEntityPools();
    static void PreloadSounds();
    // Reads the nineteen tables the game needs from the start, in steps (0 to tableSteps() - 1)
    // taken a frame apart, so that no loading frame stalls.
    static int tableSteps();
    static void LoadTables(int step);
    // The localised text of a key, in the player's language.
    static std::string Text(const std::string& key);
};

} // namespace tavrine
