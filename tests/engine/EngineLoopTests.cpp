// The frame loop as the desktop runs it and as a browser's animation frame steps it.
#include "engine/Engine.h"

#include <gtest/gtest.h>

using namespace tavrine;

namespace {
int64_t gHookAt = -1;
bool gEnded = false;

EngineConfig Frames(int64_t n) {
    EngineConfig c;
    c.headless = true;
    c.frames = n;
    c.fixedDt = 1.0 / 60;
    c.draw = false;
    return c;
}
} // namespace

TEST(EngineLoop, StepsRunPresentedFramesUpToTheCountWithTheFinalHookOnTheLastOnly) {
    ASSERT_TRUE(Engine::Init(Frames(3)));
    gHookAt = -1;
    Engine::SetFinalFrameHook([] { gHookAt = Engine::framesRun(); });
    EXPECT_TRUE(Engine::Step());
    EXPECT_TRUE(Engine::Step());
    EXPECT_EQ(gHookAt, -1);
    EXPECT_FALSE(Engine::Step()) << "the third frame is the last";
    EXPECT_EQ(gHookAt, 3);
    EXPECT_FALSE(Engine::Step());
    EXPECT_EQ(Engine::framesRun(), 3) << "a run that is over runs no more frames";
    Engine::Shutdown();

    // Away from a browser, handing the frames over runs them all, then the end of the run.
    ASSERT_TRUE(Engine::Init(Frames(5)));
    gEnded = false;
    Engine::RunFromBrowser([] { gEnded = Engine::framesRun() == 5 && gHookAt == 5; });
    EXPECT_TRUE(gEnded);
    Engine::SetFinalFrameHook(nullptr);
    Engine::Shutdown();
}
