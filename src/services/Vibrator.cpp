#include "services/Vibrator.h"

#include "data/records/Option.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tools/TimeUtil.h"

#include <SDL.h>

namespace tavrine {

namespace {

// The phone's vibrator as SDL shows it: a haptic device with a rumble (Android's vibrator service
// is one). Headless runs and machines without one have none.
class SdlRumble : public IVibrationDevice {
public:
    bool HasVibrator() override {
        if (mTried) return mHaptic != nullptr;
        mTried = true;
        if (Platform::headless() || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        for (int i = 0; i < SDL_NumHaptics() && !mHaptic; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (!h) continue;
            if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                mHaptic = h;
            else
                SDL_HapticClose(h);
        }
        return mHaptic != nullptr;
    }
    void Vibrate(int ms) override {
        if (mHaptic && ms > 0 && SDL_HapticRumblePlay(mHaptic, 1.0f, static_cast<Uint32>(ms)) != 0)
            Log::Warning(std::string("Vibration failed: ") + SDL_GetError());
    }
    void Cancel() override {
        if (mHaptic) SDL_HapticRumbleStop(mHaptic);
    }

private:
    SDL_Haptic* mHaptic = nullptr;
    bool mTried = false;
};

} // namespace

IVibrationDevice& Vibrator::Device() {
    static SdlRumble sRumble;
    return sDevice ? *sDevice : sRumble;
}

bool Vibrator::Check() {
    if (!sChecked) {
        sHasVibrater = Device().HasVibrator();
        sChecked = true;
    }
    return sHasVibrater;
}

int Vibrator::ToMilliseconds(float seconds) {
    // In single precision, as the designers' numbers are: 0.7 s is 700 ms, not 699.
    const float ms = seconds * 1000.0f;
    // Negative, NaN and absurd lengths ask for nothing rather than wrap around.
    if (!(ms > 0)) return 0;
    if (ms >= 2.0e9f) return 2000000000;
    return static_cast<int>(ms);
}

void Vibrator::Vibrate(float seconds) {
    const int ms = ToMilliseconds(seconds);
    if (Check()) Device().Vibrate(ms);
}

void Vibrator::Cancel() {
    if (Check()) Device().Cancel();
}

bool Vibrator::VibrateIfEnabled(float seconds) {
    if (!Option::vibration()) return false;
    Vibrate(seconds);
    return true;
}

bool Vibrator::VibrateLimited(float seconds, float interval) {
    if (!Option::vibration() || !TimeUtil::CheckInterval("Vibrate", interval)) return false;
    Vibrate(seconds);
    return true;
}

void Vibrator::SetDevice(IVibrationDevice* device) {
    sDevice = device;
    sChecked = false;
    sHasVibrater = false;
}

} // namespace tavrine
