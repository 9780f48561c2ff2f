#pragma once

#include "engine/core/ComponentLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace tavrine::test {

// Runs one frame the way the game loop does, without a window.
inline void Frame(double dt) {
    Time::Advance(dt);
    ComponentLoop::RunStart();
    ComponentLoop::RunUpdate();
    TaskScheduler::Instance().Tick();
    ComponentLoop::RunLateUpdate();
    ComponentLoop::ProcessDestroyed();
}

inline void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

// A clean clock and scene for every test.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        SceneManager::UnloadAll();
        TaskScheduler::Instance().Clear();
        Time::Reset();
    }
};

} // namespace tavrine::test
