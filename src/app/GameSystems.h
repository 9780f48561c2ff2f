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
    // Reading the entity templates and warming their pools are a frame apart: together they made
    // one long loading frame.
    static void ReadEntityTemplates();
    static void WarmEntityPools();
    // Decodes the music and the hit sound, one clip per step (0 to soundSteps() - 1) taken a frame
    // apart: all five at once made the longest frame of the loading screen.
    static int soundSteps();
    static void PreloadSound(int step);
    // Reads the nineteen tables the game needs from the start, in steps (0 to tableSteps() - 1)
    // taken a frame apart, so that no loading frame stalls.
    static int tableSteps();
    static void LoadTables(int step);
    // The localised text of a key, in the player's language.
    static std::string Text(const std::string& key);
};

} // namespace tavrine
