#pragma once

#include <string_view>

namespace tavrine {

// Sound effects and vibration asked for by battle entities. The app installs the audio manager's and
// the vibrator's calls at start; until then (and in tests) the requests are counted and dropped.
class BattleFeedback {
public:
    using PlaySoundFunc = void (*)(std::string_view name);
    using VibrateFunc = void (*)(float seconds);

    static inline PlaySoundFunc playSound = nullptr;
    static inline VibrateFunc vibrate = nullptr;

    static void PlaySound(std::string_view name);
    static void Vibrate(float seconds);

    // Requests made since start (tests read them).
    static inline int soundCount = 0;
    static inline int vibrateCount = 0;
};

} // namespace tavrine
