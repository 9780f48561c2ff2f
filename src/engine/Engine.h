#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavrine {

// The frame loop. Each frame: window events, clocks, background scene loads, Start, Update,
// frame tasks, LateUpdate, end-of-frame destruction, drawing; then it waits for the target frame rate.
// In the browser the page's animation frame calls Step instead, and the browser paces the frames.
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
    // Hands the frames to the browser's animation frame (returns at once); `onEnd` runs once the
    // game quit or ran its frame count, in place of what follows Run on the desktop. Elsewhere it
    // runs the loop as Run does and then `onEnd`.
    static void RunFromBrowser(void (*onEnd)());
    // One frame as the loop runs it, presented, without waiting for the frame rate. False once
    // the run is over (quit or the frame count reached), then without running a frame.
    static bool Step();
    static void RunFrame();
    static void Shutdown();
    static int64_t framesRun() { return sFrames; }
    static const Config& config() { return sConfig; }
    // Called between drawing and presenting the final frame (the screenshot hook).
    static void SetFinalFrameHook(void (*hook)()) { sFinalHook = hook; }

private:
    static double NextDelta();
    static bool Over();
    static void Limit();
    // A window nobody is looking at (minimised, hidden, unfocused, paused) sleeps until an
    // event comes or a few frames a second have passed, instead of drawing at full rate.
    static bool Idle();

    static inline Config sConfig;
    static inline int64_t sFrames = 0;
    static inline uint64_t sLastCounter = 0;
    static inline void (*sFinalHook)() = nullptr;
    static inline bool sSdlUp = false;
    static inline void (*sOnEnd)() = nullptr;
};

} // namespace tavrine
