#pragma once

#include <string>

namespace tavrine {

// What the player is looking at, in a few words: the game state (or the scene, before the game
// has one) and the views shown over it ("MainState MainView+NavigationView+TutorialView"). Goes with each
// frame of the frame-time report.
class ScreenDescription {
public:
    static void Describe(std::string& out);
    // Makes the frame-time report describe each frame this way.
    static void Install();
};

} // namespace tavrine
