#pragma once

namespace tavrine {

// Quick questions about where the game is.
class GameUtil {
public:
    // The current state is exactly the main state.
    static bool isInHome();
    // The current state is exactly the battle state.
    static bool isInBattle();
};

} // namespace tavrine
