/*
 * Counts each sound or vibration request first, then forwards it if a callback is set.
 */
#include "entities/viruses/BattleFeedback.h"

namespace tavrine {

void BattleFeedback::PlaySound(std::string_view name) {
    ++soundCount;
    if (playSound) playSound(name);
}

void BattleFeedback::Vibrate(float seconds) {
    ++vibrateCount;
    if (vibrate) vibrate(seconds);
}

} // namespace tavrine
