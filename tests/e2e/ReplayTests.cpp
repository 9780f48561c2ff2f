// Input recording and replay through the game's own event path.
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <thread>

using namespace e2e;

namespace {

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// The first launch (no start-up advert yet): fly off from the main screen into the first battle and
// sweep the ship about.
const char* kFirstBattle = R"(seed 5
step 1/60
wait-open MainView 30
wait 1
drag 0.8 540 290 760 290 320 290
wait-open BattleView 10
drag 3 200 500 880 500 200 500 880 500
hold 0.5 540 500
wait 1
quit
)";

TEST(Replay, ARecordedScriptedRunReplaysToTheSameState) {
    fs::path root = FreshDir("replay");
    fs::path script = root / "first-battle.txt", recording = root / "recording.txt";
    WriteText(script, kFirstBattle);
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    fs::create_directories(root / "c");

    GameRun scripted =
        RunGame("--replay '" + script.string() + "' --record '" + recording.string() + "'", root / "a");
    ASSERT_EQ(scripted.status, 0) << scripted.log;
    EXPECT_EQ(ErrorLines(scripted.log), "");
    // The script really played: the battle runs and the ship was flown.
    EXPECT_EQ(scripted.state["state"], "BattleState");
    EXPECT_GT(scripted.state["battle"]["runningTime"].get<double>(), 0);
    const std::string recorded = ReadText(recording);
    EXPECT_NE(recorded.find("seed 5\nstep 0.016666666666666666\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" move 0 "), std::string::npos);
    EXPECT_NE(recorded.find(" quit\n"), std::string::npos);

    GameRun replayed = RunGame("--replay '" + recording.string() + "'", root / "b");
    ASSERT_EQ(replayed.status, 0) << replayed.log;
    EXPECT_EQ(replayed.state, scripted.state);

    GameRun again = RunGame("--replay '" + script.string() + "'", root / "c");
    ASSERT_EQ(again.status, 0) << again.log;
    EXPECT_EQ(again.state, scripted.state);
}

// A new player's first minutes by pointer and keys alone (the script says what it does), twice.
TEST(Replay, ANewPlayersFirstMinutesPlayTheSameEveryTime) {
    fs::path root = FreshDir("new-player");
    const std::string script = std::string(TAVRINE_SOURCE_DIR) + "/tests/e2e/scripts/new-player.txt";
    GameRun runs[2];
    std::thread other([&] {
        fs::create_directories(root / "b");
        runs[1] = RunGame("--replay '" + script + "'", root / "b");
    });
    fs::create_directories(root / "a");
    runs[0] = RunGame("--replay '" + script + "'", root / "a");
    other.join();

    for (const GameRun& r : runs) {
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(ErrorLines(r.log), "");
        EXPECT_NE(r.log.find("new-player.txt played to its end"), std::string::npos);
    }
    const nlohmann::json& state = runs[0].state;
    EXPECT_EQ(state["state"], "MainState");
    EXPECT_EQ(state["battlesWon"], 1);
    EXPECT_EQ(state["battlesLost"], 0);
    EXPECT_EQ(state["player"]["unlockedGameLevel"], 2);
    // The drag-to-fly step, both buff tutorials and the upgrade tutorial were walked through.
    EXPECT_GE(state["player"]["tutorial"].get<int>(), 3);
    EXPECT_GT(state["coinsSpent"].get<double>(), 0);
    // Leaving the bonus reel for the end screen paid the battle's coins once, less the upgrade bought.
    EXPECT_NEAR(state["player"]["coin"].get<double>(),
                state["battleCoins"].get<double>() - state["coinsSpent"].get<double>(), 0.05);
    EXPECT_EQ(runs[1].state, state);
}

TEST(Replay, BadScriptsAreReportedByLine) {
    fs::path root = FreshDir("replay-bad");
    fs::path script = root / "bad.txt";
    WriteText(script, "wait 0.1\ntap 10\nfly 3 4\nwait-open NoSuchView 0.2\ntap 1 2\n");
    GameRun r = RunGame("--fixed-dt 1/60 --frames 400 --replay '" + script.string() + "'", root);
    ASSERT_EQ(r.status, 0) << r.log;
    const std::string errors = ErrorLines(r.log);
    EXPECT_NE(errors.find("bad.txt line 2: tap: a position needs X and Y"), std::string::npos) << errors;
    EXPECT_NE(errors.find("bad.txt line 3: unknown step \"fly\""), std::string::npos) << errors;
    // A headless run whose script gave up ends there.
    EXPECT_NE(errors.find("line 4 (wait-open NoSuchView 0.2): NoSuchView did not open"), std::string::npos)
        << errors;
    EXPECT_LT(r.state["frame"].get<int>(), 400);

    GameRun missing = RunGame("--replay '" + (root / "none.txt").string() + "'", root, "missing");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.log.find("cannot read the input script"), std::string::npos) << missing.log;
    for (const char* option : {"--replay", "--record"})
        EXPECT_EQ(RunGame(option, root, "novalue").status, 2) << option;
}

} // namespace
