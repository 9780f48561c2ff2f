// Runs the real game binary headless and reads what it reports.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct GameResult {
    int status = -1;
    nlohmann::json state;
};

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("tavrine-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A data folder whose player record is the given JSON, as an earlier run would have saved it.
void SavePlayer(const fs::path& dir, const std::string& record) {
    fs::create_directories(dir / "data");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "prefs.db").string().c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
        "WITHOUT ROWID; INSERT OR REPLACE INTO prefs VALUES('Tavrine.GameLocalData', 0, '" +
        record + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// `env` is put before the command ("LANG=... ").
GameResult Game(const std::string& args, const fs::path& dir, const std::string& env = "") {
    fs::path out = dir / "state.json";
    std::string cmd = env + std::string(TAVRINE_BINARY_DIR) + "/tavrine --headless --data-dir '" +
                      (dir / "data").string() + "' --state-out '" + out.string() + "' " + args + " > '" +
                      (dir / "log.txt").string() + "' 2>&1";
    GameResult r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    if (in) r.state = nlohmann::json::parse(in, nullptr, false);
    return r;
}

TEST(GameRun, ReachesTheMainStateAfterTheProtectionTime) {
    fs::path dir = TempDir("main");
    GameResult r = Game("--frames 600 --fixed-dt 0.016666 --seed 1", dir);
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.state.is_object());
    EXPECT_EQ(r.state["state"], "MainState");
    EXPECT_EQ(r.state["frame"], 600);
    // Game time stands still while the start-up advert shows, so it trails the frames.
    EXPECT_GT(r.state["time"].get<double>(), 0);
    EXPECT_LE(r.state["time"].get<double>(), 600 * 0.016666 + 1e-6);
    EXPECT_TRUE(r.state["views"].is_array());

    // Before the protection time ends the game scene has not taken over: no state yet.
    GameResult early = Game("--frames 200 --fixed-dt 1/60", TempDir("early"));
    ASSERT_EQ(early.status, 0);
    EXPECT_TRUE(early.state["state"].is_null());
}

TEST(GameRun, AFirstLaunchShowsTheDeviceLanguageWhenItIsOffered) {
    struct Case {
        const char* lang;
        const char* shown;
    };
    const Case cases[] = {{"zh_CN.UTF-8", "cn"}, {"fr_FR.UTF-8", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        fs::path dir = TempDir(std::string("lang-") + c.lang);
        // SDL reads LANGUAGE first, then LC_ALL, LC_MESSAGES and LANG.
        GameResult r = Game("--frames 60 --fixed-dt 1/60 --seed 1", dir,
                            std::string("env LANGUAGE= LC_ALL= LC_MESSAGES= LANG=") + c.lang + " ");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.state["language"], c.shown);
    }
}

TEST(GameRun, TheBotWinsLevelOneFromAFreshStart) {
    fs::path dir = TempDir("level1");
    // Five seconds of start-up, then the battle: level 1 takes the bot well under a minute.
    GameResult r = Game("--frames 4800 --fixed-dt 1/60 --seed 1 --battle --autoplay", dir);
    ASSERT_EQ(r.status, 0);
    // The bot goes on to the next battle after collecting, so the first one is read from the totals.
    EXPECT_GE(r.state["battlesWon"].get<int>(), 1);
    EXPECT_EQ(r.state["battlesLost"], 0);
    EXPECT_GE(r.state["player"]["unlockedGameLevel"].get<int>(), 2);
    EXPECT_GT(r.state["battleCoins"].get<double>(), 0);
}

TEST(GameRun, WritesTheScreenshotOfTheLastFrame) {
    fs::path dir = TempDir("shot");
    fs::path png = dir / "shot.png";
    GameResult r = Game("--frames 3 --fixed-dt 1/60 --screenshot '" + png.string() + "'", dir);
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(fs::exists(png));
    std::ifstream in(png, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST(GameRun, ScreenshotThatCannotBeWrittenFailsTheRun) {
    fs::path dir = TempDir("shot-bad");
    fs::create_directories(dir / "folder");
    for (fs::path png : {dir / "missing" / "shot.png", dir / "folder"}) {
        GameResult r = Game("--frames 3 --fixed-dt 1/60 --screenshot '" + png.string() + "'", dir);
        EXPECT_EQ(r.status, 1) << png;
        std::ifstream log(dir / "log.txt");
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("Couldn't write the screenshot " + png.string()), std::string::npos) << png;
    }
}

// The frame-time report: one line per frame, the phases adding up to the total, and what was on
// screen (the start-up scene, then the main state with its views); a file that cannot be written
// stops the run before it starts.
TEST(GameRun, FrameTimesReportEveryFrameByPhase) {
    fs::path dir = TempDir("frametimes");
    GameResult r = Game("--frames 400 --fixed-dt 1/60 --frame-times '" + (dir / "f.csv").string() + "'", dir);
    ASSERT_EQ(r.status, 0);
    std::ifstream in(dir / "f.csv");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "frame,update_ms,late_update_ms,draw_ms,total_ms,screen");
    int frames = 0;
    double drawn = 0;
    std::string firstScreen, lastScreen;
    while (std::getline(in, line)) {
        int frame = 0, end = 0;
        double u = -1, l = -1, d = -1, t = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%lf,%lf,%n", &frame, &u, &l, &d, &t, &end), 5) << line;
        ASSERT_GT(end, 0) << "no screen column: " << line;
        EXPECT_EQ(frame, ++frames);
        EXPECT_GE(u, 0);
        EXPECT_GE(l, 0);
        EXPECT_GE(d, 0);
        EXPECT_NEAR(t, u + l + d, 0.01) << line;
        drawn += d;
        lastScreen = line.substr(end);
        EXPECT_EQ(lastScreen.find(','), std::string::npos) << line;
        if (frames == 1) firstScreen = lastScreen;
    }
    EXPECT_EQ(frames, 400);
    EXPECT_GT(drawn, 0) << "drawing a frame costs something";
    EXPECT_EQ(firstScreen, "Startup");
    EXPECT_EQ(lastScreen.rfind("MainState ", 0), 0u) << lastScreen;
    EXPECT_NE(lastScreen.find("MainView"), std::string::npos) << lastScreen;

    GameResult bad = Game("--frames 10 --frame-times '" + (dir / "missing" / "f.csv").string() + "'", dir);
    EXPECT_NE(bad.status, 0);
}

TEST(GameRun, BadOptionsPrintUsageAndExitWithTwo) {
    fs::path dir = TempDir("bad");
    // The empty paths come after a frame count, so a run that takes one anyway ends at once.
    for (std::string args :
         {"--frames", "--frames -3", "--fixed-dt 0", "--fixed-dt 1/0", "--seed x", "--bogus", "--data-dir ''",
          "--screenshot ''", "--state-out ''", "--frame-times ''", "--player nobody", "--player", "--battles 0"}) {
        GameResult r = Game(args.rfind("--frames", 0) == 0 ? args : "--frames 3 " + args, dir);
        EXPECT_EQ(r.status, 2) << args;
        std::ifstream log(dir / "log.txt");
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("usage: tavrine"), std::string::npos) << args;
        // The first line says what was wrong and names the option.
        const std::string first = text.substr(0, text.find('\n'));
        EXPECT_NE(first.find(args.substr(0, args.find(' '))), std::string::npos) << first;
    }
}

} // namespace

namespace {

nlohmann::json Constants() {
    std::ifstream in(std::string(TAVRINE_SOURCE_DIR) + "/content/tables/TableConst.json");
    return nlohmann::json::parse(in)["rows"][0];
}

TEST(GameRun, AutoplayPlaysFromFirstLaunchUntilLevelThreeIsOpen) {
    fs::path dir = TempDir("autoplay");
    const auto started = std::chrono::steady_clock::now();
    GameResult r = Game("--autoplay --seed 1 --fixed-dt 1/60 --frames 9000", dir);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(r.status, 0);
    const auto& player = r.state["player"];
    ASSERT_GE(player["unlockedGameLevel"].get<int>(), 3);
    int won = r.state["battlesWon"], lost = r.state["battlesLost"];
    EXPECT_GE(won, 2);
    // Coins: every received result paid exactly what its battle earned (the bot never triples it),
    // plus what daily sign-ins paid, less what the upgrade tutorial's purchase cost.
    double signCoin = 0, signDiamond = 0;
    if (r.state.contains("dailySign")) {
        signCoin = r.state["dailySign"]["coin"].get<double>();
        signDiamond = r.state["dailySign"]["diamond"].get<double>();
    }
    const double spent = r.state["coinsSpent"].get<double>();
    EXPECT_NEAR(player["coin"].get<double>(), r.state["battleCoins"].get<double>() + signCoin - spent, 0.05);
    EXPECT_NEAR(player["diamond"].get<double>(), signDiamond, 0.05);
    EXPECT_GT(player["coin"].get<double>(), 0);
    // Energy: a full tank, the cost of each battle begun, the refund of each win, never above the top;
    // energy also comes back on the device's clock, so a run slowed down by a loaded machine may
    // have gained one for every recharge interval of real time it took.
    nlohmann::json ct = Constants();
    int begun = won + lost + (r.state.contains("battle") && r.state["battle"]["isRunning"] == true ? 1 : 0);
    const int top = ct["energyMax"], cost = ct["energyBattleCost"], refund = ct["energyRecoverWin"];
    int expected = std::min(top, top - begun * cost + won * refund);
    const int recharges = static_cast<int>(wallSeconds / ct["energyRecoverInterval"].get<double>());
    EXPECT_GE(player["energy"].get<int>(), expected);
    EXPECT_LE(player["energy"].get<int>(), std::min(top, expected + recharges)) << wallSeconds << " s of real time";
    // The first launch's drag tutorial and both buff tutorials were walked through.
    EXPECT_GE(player["tutorial"].get<int>(), 3);
}

} // namespace

TEST(GameRun, FiveLevelsInARowLeaveNoErrorInTheLog) {
    fs::path dir = TempDir("five-levels");
    GameResult r = Game("--autoplay --seed 1 --fixed-dt 1/60 --frames 20000", dir);
    ASSERT_EQ(r.status, 0);
    // Five won battles, the fifth against the first boss.
    ASSERT_GE(r.state["player"]["unlockedGameLevel"].get<int>(), 6);
    std::ifstream log(dir / "log.txt");
    std::string line, errors;
    while (std::getline(log, line))
        if (line.find("[error]") != std::string::npos) errors += line + "\n";
    EXPECT_EQ(errors, "");
}

TEST(GameRun, MiningOpensThePlanetOnceItIsUnlocked) {
    struct Case {
        const char* record;
        const char* state;
    };
    for (const Case& c : {Case{R"({"gameLevel":10,"unlockedGameLevel":10,"tutorial":10})", "MiningState"},
                          Case{R"({"gameLevel":3,"unlockedGameLevel":3,"tutorial":10})", "MainState"}}) {
        fs::path dir = TempDir("mining");
        SavePlayer(dir, c.record);
        GameResult r = Game("--mining --seed 1 --fixed-dt 1/60 --frames 900", dir);
        ASSERT_EQ(r.status, 0) << c.record;
        EXPECT_EQ(r.state["state"], c.state) << c.record;
        const auto& views = r.state["views"];
        const bool planet = std::find(views.begin(), views.end(), "PlantView") != views.end();
        EXPECT_EQ(planet, std::string(c.state) == "MiningState") << c.record;
    }
}

namespace {

nlohmann::json FirstBattle(const std::string& player, int seed) {
    fs::path dir = TempDir(player + "-" + std::to_string(seed));
    GameResult r = Game("--no-draw --fixed-dt 1/60 --seed " + std::to_string(seed) +
                            " --battle --autoplay --player " + player + " --battles 1 --frames 40000",
                        dir);
    EXPECT_EQ(r.status, 0);
    if (!r.state.is_object() || !r.state["battles"].is_array() || r.state["battles"].empty()) {
        ADD_FAILURE() << player << " seed " << seed << ": no battle reported";
        return nlohmann::json::object();
    }
    EXPECT_EQ(r.state["battles"].size(), 1u) << "the run ends with its first battle";
    return r.state["battles"][0];
}

// The first launch's battle, played by a new player who only sweeps left and right, is won on every
// seed without the ship being hit.
TEST(GameRun, TheSweeperWinsTheFirstLaunchBattleUnhurt) {
    for (int seed = 1; seed <= 20; ++seed) {
        nlohmann::json b = FirstBattle("sweeper", seed);
        EXPECT_EQ(b.value("level", 0), 1) << "seed " << seed;
        EXPECT_TRUE(b.value("won", false)) << "seed " << seed;
        EXPECT_EQ(b.value("crashes", -1), 0) << "seed " << seed << ": " << b.dump();
    }
}

// A ship that never moves is hit: the report names what hit it, once per crash, and a lost battle
// took the one revival before the last crash.
TEST(GameRun, TheBattleReportNamesWhatHitTheShip) {
    nlohmann::json b = FirstBattle("still", 1);
    ASSERT_TRUE(b.contains("hitBy"));
    int named = 0;
    for (auto& [kind, n] : b["hitBy"].items()) {
        EXPECT_NE(kind, "unknown");
        named += n.get<int>();
    }
    EXPECT_GE(b.value("crashes", 0), 1);
    EXPECT_EQ(named, b.value("crashes", 0));
    EXPECT_GT(b.value("time", 0.0), 0);
    if (!b.value("won", true)) {
        EXPECT_EQ(b.value("revives", -1), b.value("crashes", 0) - 1);
    }
}

// Whether some process holds the data folder's lock file.
bool FolderHeld(const fs::path& data) {
    int fd = ::open((data / "tavrine.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST(GameRun, ASecondCopyOnTheSameDataFolderSaysSoAndWritesNothing) {
    fs::path dir = TempDir("second-copy");
    SavePlayer(dir, R"({"gameLevel":9,"unlockedGameLevel":9,"coin":93.0,"tutorial":10})");
    const fs::path data = dir / "data";
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const std::string binary = std::string(TAVRINE_BINARY_DIR) + "/tavrine";
        const std::string log = (dir / "first.txt").string();
        if (!::freopen(log.c_str(), "w", stdout) || !::freopen(log.c_str(), "a", stderr)) ::_exit(126);
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(), "--fixed-dt", "1/60",
                "--frames", "100000000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first copy is up once it holds the folder (each look is a few milliseconds apart).
    for (int look = 0; look < 3000 && !FolderHeld(data); ++look)
        ::usleep(10000);
    ASSERT_TRUE(FolderHeld(data)) << ReadFile(dir / "first.txt");

    fs::path second = TempDir("second-copy-out");
    fs::create_directory_symlink(data, second / "data");
    GameResult r = Game("--frames 600 --fixed-dt 1/60", second);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.state.is_null()) << "no report: it stopped before running";
    const std::string log = ReadFile(second / "log.txt");
    EXPECT_NE(log.find("already running"), std::string::npos) << log;
    EXPECT_EQ(log.find("PlayerPrefs"), std::string::npos) << "it never opened the store";

    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    // A killed copy leaves nothing held: the next start runs and finds the progress.
    GameResult after = Game("--frames 600 --fixed-dt 1/60", second);
    ASSERT_EQ(after.status, 0) << ReadFile(second / "log.txt");
    EXPECT_EQ(after.state["player"]["gameLevel"], 9);
}
