#pragma once

#include <cstdint>

namespace tavrine {

// Real and scaled frame time. Scaled time stands still while the time scale is 0 (a full-screen
// advert holds it there); real time always runs.
class Time {
public:
    static float deltaTime() { return static_cast<float>(sDelta); }
    static float unscaledDeltaTime() { return static_cast<float>(sUnscaledDelta); }
    // Scaled seconds since start.
    static float time() { return static_cast<float>(sTime); }
    static double timeAsDouble() { return sTime; }
    // Real seconds since start.
    static float realtimeSinceStartup() { return static_cast<float>(sRealtime); }
    static double realtimeAsDouble() { return sRealtime; }
    static float timeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return sFrameCount; }
    // Frames per second the loop aims at; 0 or less runs unlimited.
    static int targetFrameRate() { return sTargetFrameRate; }
    static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }

    // The frame loop advances the clocks once per frame by the real seconds that passed.
    static void Advance(double realSeconds);
    // Back to the state at start (tests).
    static void Reset();

private:
    static inline double sDelta = 0, sUnscaledDelta = 0, sTime = 0, sRealtime = 0;
    static inline float sTimeScale = 1;
    static inline int64_t sFrameCount = 0;
    static inline int sTargetFrameRate = 60;
};

} // namespace tavrine
