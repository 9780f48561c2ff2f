#pragma once

#include "engine/core/ComponentLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace tavrine::test {

// Runs the frame loop's phases without a window, the way the engine does each frame.
inline void RunFrame(double dt = 1.0 / 60) {
    Time::Advance(dt);
    SceneManager::Tick();
    ComponentLoop::RunStart();
    ComponentLoop::RunUpdate();
    TaskScheduler::Instance().Tick();
    ComponentLoop::RunLateUpdate();
    ComponentLoop::ProcessDestroyed();
}

inline void RunFrames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i)
        RunFrame(dt);
}

// Clears every scene and the clocks between tests.
inline void ResetWorld() {
    SceneManager::UnloadAll();
    TaskScheduler::Instance().Clear();
    Time::Reset();
}

} // namespace tavrine::test
