#pragma once

namespace tavrine {

// The two scenes: start-up (build index 0) and the game (build index 1).
class GameScenes {
public:
    static void Register();
};

// Makes every class the scenes and templates name known to the class registry.
void RegisterGameTypes();

} // namespace tavrine
