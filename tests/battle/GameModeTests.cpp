/*
 * Takes the static mode manager through a whole life cycle with a mode that records its callbacks,
 * and checks their order and the battle clock beside them. The recorded list is static and shared
 * by every Recorder, so the fixture clears it, and it resets the world on both sides of a test.
 * Frames are run by hand, which makes the expected times plain products of frame count and frame
 * length.
 */
#include "battle/GameModeManager.h"
#include "services/GameUtil.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

using namespace tavrine;

namespace {

class Recorder : public GameMode {
public:
    static inline std::vector<std::string> calls;

protected:
    void OnInit() override { GameMode::OnInit(), calls.push_back("init"); }
    void OnQuit() override { GameMode::OnQuit(), calls.push_back("quit"); }
    void OnBegin() override { GameMode::OnBegin(), calls.push_back("begin"); }
    void OnEnd(bool win) override { GameMode::OnEnd(win), calls.push_back(win ? "win" : "lose"); }
};

class GameModes : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWorld();
        Recorder::calls.clear();
    }
    void TearDown() override { test::ResetWorld(); }
};

TEST_F(GameModes, WithoutAModeEverythingIsQuietAndTheWorldFrozen) {
    GameModeManager::Begin();
    GameModeManager::Pause();
    GameModeManager::End(true);
    EXPECT_EQ(GameModeManager::currentMode(), nullptr);
    EXPECT_TRUE(GameUtil::isFrozen());
    EXPECT_EQ(GameUtil::runningTime(), 0);
}

TEST_F(GameModes, TheClockRunsOnlyWhileBegunAndNotPaused) {
    Recorder* mode = GameModeManager::InitMode<Recorder>();
    test::RunFrames(10, 0.1);
    EXPECT_EQ(mode->runningTime, 0);
    EXPECT_TRUE(GameUtil::isFrozen());
    GameModeManager::Begin();
    EXPECT_FALSE(GameUtil::isFrozen());
    test::RunFrames(10, 0.1);
    EXPECT_NEAR(GameUtil::runningTime(), 1.0, 1e-4);
    GameModeManager::Pause();
    EXPECT_TRUE(GameUtil::isFrozen());
    // These ten frames fall in the pause and must add nothing: 10 x 0.1 before it and 5 x 0.1
    // after it give 1.5.
    test::RunFrames(10, 0.1);
    GameModeManager::Resume();
    test::RunFrames(5, 0.1);
    EXPECT_NEAR(mode->runningTime, 1.5, 1e-4);
    GameModeManager::End(true);
    test::RunFrames(5, 0.1);
    EXPECT_NEAR(mode->runningTime, 1.5, 1e-4); // the clock keeps its value after the end
    EXPECT_TRUE(GameUtil::isFrozen());
    GameModeManager::InitMode<Recorder>(); // replaces and quits the old one
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"init", "begin", "win", "quit", "init"}));
}

} // namespace
