#pragma once

namespace tavrine {

// What makes the phone buzz. The default is the first SDL haptic device with a rumble; tests
// install their own.
class IVibrationDevice {
public:
    virtual ~IVibrationDevice() = default;
    virtual bool HasVibrator() = 0;
    virtual void Vibrate(int milliseconds) = 0;
    virtual void Cancel() = 0;
};

// Vibration. Whether the device can vibrate is found out once and kept; without a vibrator every
// request does nothing. The caller decides whether the player wants vibration (the saved option),
// or uses the helpers below that check it.
class Vibrator {
public:
    // Does nothing: a vibration needs a length.
    static void Vibrate() {}
    // Vibrates for whole milliseconds (seconds x 1000, truncated).
    static void Vibrate(float seconds);
    static void Cancel();
    static int ToMilliseconds(float seconds);

    // Vibrates when the saved option "Vibration" is on; true when it asked the device.
    static bool VibrateIfEnabled(float seconds);
    // The same, at most once per `interval` seconds of game time across the game (rate key "Vibrate").
    static bool VibrateLimited(float seconds, float interval);

    // Replaces the device (none: back to SDL haptics) and forgets what was found out.
    static void SetDevice(IVibrationDevice* device);
    static bool checked() { return sChecked; }
    static bool hasVibrater() { return sHasVibrater; }

private:
    static IVibrationDevice& Device();
    static bool Check();

    static inline IVibrationDevice* sDevice = nullptr;
    static inline bool sChecked = false;
    static inline bool sHasVibrater = false;
};

} // namespace tavrine
