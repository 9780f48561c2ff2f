#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

namespace tavrine::test {

// A clean world and tween pool per test, and frames of a known length.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        TweenManager::Reset();
    }
    void TearDown() override {
        TweenManager::Reset();
        ResetWorld();
    }

    GameObject* MakeObject(const char* name = "Thing") { return GameObject::Create(name); }
    // Frames of 0.1 s: tween times read as whole frames.
    static void Step(int frames = 1) { RunFrames(frames, 0.1); }
};

} // namespace tavrine::test
