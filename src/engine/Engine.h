#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavrine {

// The frame loop. Each frame: window events, clocks, background scene loads, Start, Update,
// frame tasks, LateUpdate, end-of-frame destruction, drawing; then it waits for the target frame rate.
struct EngineConfig {
    bool headless = false;
    int64_t frames = -1; // stop after this many frames; negative runs until quit
    double fixedDt = 0;  // every frame advances exactly this many seconds when > 0
    int width = 540, height = 960;
    std::string frameTimes; // CSV of per-frame CPU time by phase, when set
    bool draw = true;       // false skips drawing the frames (nothing reads back what was drawn)
};

class Engine {
public:
    using Config = EngineConfig;

    static bool Init(const Config& config);
    // Runs frames until quit or the frame count; returns the number of frames run.
    static int64_t Run();
    static void RunFrame();
    static void Shutdown();
    static int64_t framesRun() { return sFrames; }
    static const Config& config() { return sConfig; }
    // Called between drawing and presenting the final frame (the screenshot hook).
    static void SetFinalFrameHook(void (*hook)()) { sFinalHook = hook; }

private:
    static double NextDelta();
    static void Limit();
    // A window nobody is looking at (minimised, hidden, unfocused, paused) sleeps until an
    // event comes or a few frames a second have passed, instead of drawing at full rate.
    static bool Idle();

    static inline Config sConfig;
    static inline int64_t sFrames = 0;
    static inline uint64_t sLastCounter = 0;
    static inline void (*sFinalHook)() = nullptr;
    static inline bool sSdlUp = false;
};

} // namespace tavrine
