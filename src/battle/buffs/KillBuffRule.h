#pragma once

#include "engine/core/Math.h"
#include "engine/core/Task.h"

#include <functional>
#include <string>

namespace tavrine {

class RectTransform;

// What every dying virus runs after it split: the first battles' two buff tutorials, else the kill
// drop roll, whose chance grows by the row's probability with every kill since the last drop.
class KillBuffRule {
public:
    // Kills counted by the tutorials, and whether a tutorial is waiting to open; both live for the
    // whole run (VirusBase::killCount and VirusBase::isWaiting name the same variables).
    static inline int killCount = 0;
    static inline bool isWaiting = false;

    // `uiPos`: where the virus died, in the UI space.
    static void Run(Vector2 uiPos);

    // Shows the tutorial overlay on `target` and raises `callback` when the player taps through;
    // false when it could not be shown. The tutorial view installs it; when empty the view is opened
    // by name, and without one the step is passed at once so the battle never stays paused.
    using BeginTutorialFunc = std::function<bool(RectTransform* target, const std::string& title,
                                                 int direction, std::function<void()>)>;
    static inline BeginTutorialFunc beginTutorial;

    // Real seconds between the tutorial pick-up's drop and the pause, unless it nears the ship
    // first (closer than kTutorialShipDistance UI units). The pause waits while the pick-up is
    // within kTutorialTopInset of the top edge (under the top bar) or kTutorialBottomInset of the
    // bottom one (under a banner's band counted from its top).
    static constexpr float kTutorialDelay = 1.0f;
    static constexpr float kTutorialShipDistance = 320;
    static constexpr float kTutorialTopInset = 280;
    static constexpr float kTutorialBottomInset = 90;
    static constexpr int kTutorialGoodBuff = 2;
    static constexpr int kTutorialBadBuff = 10;

private:
    // The pending tutorial's wait; when it died with its scene before it ran, the flag is cleared
    // on the next kill so drops never stay blocked for the rest of the run.
    static inline TaskHandle sPending;

    static void RunTutorial(int buffID, const char* title, Vector2 uiPos);
    static void DropRoll(Vector2 uiPos);
};

} // namespace tavrine
