#pragma once

namespace tavrine {

// Starting a battle from the main screen, as the touch area does when the player presses to start.
class BattleEntry {
public:
    // With enough energy changes to the battle state and answers true; otherwise shows the
    // "ENERGY_NOT_ENOUGH" toast and stays.
    static bool TryStart();
    // Set by --battle: the first arrival on the main screen starts a battle by itself.
    static inline bool startOnArrival = false;
};

} // namespace tavrine
