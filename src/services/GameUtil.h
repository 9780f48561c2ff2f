#pragma once

namespace tavrine {

// Quick questions about where the game is.
class GameUtil {
public:
    // The current state is exactly the main state.
    static bool isInHome();
    // The current state is exactly the battle state.
    static bool isInBattle();
    // The battle world stands still: no mode, or one not initialised, not begun or not running.
    static bool isFrozen();
    // The battle clock; 0 without a mode.
    static float runningTime();
};

} // namespace tavrine
