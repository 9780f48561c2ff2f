// A child process saves every record in a loop and is killed with SIGKILL at random moments.
// After each kill every record must load cleanly (nothing torn, no corrupt backups) and hold
// either the generation the child was writing or the one before it.
#include "DataTestSupport.h"

#include "data/records/AircraftLevelData.h"
#include "data/records/BookData.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace tavrine::test {
namespace {

constexpr int kRecords = 7;

// Every field of generation g is derived from g, so a torn record cannot pass Check; every value is
// one the game could have saved, so loading leaves it as it is.
void Fill(int32_t g, GameLocalData& d) {
    d.gameLevel = g;
    d.unlockedGameLevel = g;
    d.coin = static_cast<float>(g) * 0.5f;
    d.lastEnergyTicks = int64_t{g} * 1'000'000'007LL;
    d.minVersion = std::to_string(g);
    d.minVersion.insert(0, 1, 'v');
    d.drawTime = g % 16384;
}
void Fill(int32_t g, LevelArrays& d) {
    for (size_t i = 0; i < d.speedLevel.size(); ++i)
        d.speedLevel[i] = g + static_cast<int32_t>(i);
    for (size_t i = 0; i < d.powerLevel.size(); ++i)
        d.powerLevel[i] = g + 2 * static_cast<int32_t>(i);
}
void Fill(int32_t g, BookData& d) {
    for (size_t i = 0; i < d.virusCount.size(); ++i)
        d.virusCount[i] = g * 3 + static_cast<int32_t>(i);
}
void Fill(int32_t g, DailyTaskData& d) {
    d.taskMap = {{1, 1}, {2, g}, {3, g + 1}};
    d.lastLogInTicks = g;
}
void Fill(int32_t g, SkinData& d) {
    d.skins = {1, g + 1};
    d.curUsedSkin = g + 1;
}
void Fill(int32_t g, PlantData& d) {
    d.ids = {g, g + 1};
    d.carges = {{1, g}, {2, 2 * g}};
    d.levelDatas[1] = LevelData::Fresh(2, static_cast<float>(g), 0.5f, 1);
}

// The generation a loaded record holds, or -1 when its fields disagree.
int32_t Generation(const GameLocalData& d) {
    GameLocalData x;
    Fill(d.gameLevel, x);
    bool ok = x.coin == d.coin && x.lastEnergyTicks == d.lastEnergyTicks && x.minVersion == d.minVersion &&
              x.drawTime == d.drawTime;
    return ok ? d.gameLevel : -1;
}
template <typename T> int32_t GenerationOf(const T& d, int32_t g) {
    T x;
    Fill(g, x);
    RecordJson a, b;
    x.Write(a);
    d.Write(b);
    return LocalDataUtil::Dump(a) == LocalDataUtil::Dump(b) ? g : -1;
}

std::array<int32_t, kRecords> LoadGenerations() {
    GameLocalData g = GameLocalData::Load();
    int32_t gen = Generation(g);
    // Records written after GameLocalData in the same round hold its generation or the one before.
    auto either = [&](auto record) {
        for (int32_t c : {gen, gen - 1, gen + 1})
            if (GenerationOf(record, c) == c) return c;
        return -1;
    };
    return {gen,
            either(AircraftLevelData::Load()),
            either(WeaponLevelData::Load()),
            either(BookData::Load()),
            either(DailyTaskData::Load()),
            either(SkinData::Load()),
            either(PlantData::Load())};
}

std::string Dumped(int i) {
    const char* keys[] = {GameLocalData::kKey, AircraftLevelData::kKey, WeaponLevelData::kKey, BookData::kKey,
                          DailyTaskData::kKey, SkinData::kKey,          PlantData::kKey};
    return PlayerPrefs::Default().GetString(keys[i]).substr(0, 300);
}

[[noreturn]] void ChildSaveLoop(const std::filesystem::path& path) {
    Log::SetInfoEnabled(false);
    PlayerPrefs::OpenDefault(path);
    // Resume after the last complete round: the last record saved in a round says which it was.
    PlantData stored = PlantData::Load();
    int32_t gen = stored.ids.empty() ? 1 : stored.ids[0];
    GameLocalData g;
    AircraftLevelData a;
    WeaponLevelData w;
    BookData b;
    DailyTaskData t;
    SkinData s;
    PlantData p;
    for (;;) {
        ++gen;
        Fill(gen, g);
        Fill(gen, a);
        Fill(gen, w);
        Fill(gen, b);
        Fill(gen, t);
        Fill(gen, s);
        Fill(gen, p);
        g.Save();
        a.Save();
        w.Save();
        b.Save();
        t.Save();
        s.Save();
        p.Save();
    }
}

TEST(DataSaveCrash, KilledMidSaveEveryRecordLoadsAsTheLastOrThePreviousSave) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    {
        // Generation 1 everywhere, so the first kill has a "previous" to fall back on.
        PlayerPrefs::OpenDefault(path);
        GameLocalData g;
        Fill(1, g);
        g.Save();
        AircraftLevelData a;
        Fill(1, a);
        a.Save();
        WeaponLevelData w;
        Fill(1, w);
        w.Save();
        BookData b;
        Fill(1, b);
        b.Save();
        DailyTaskData t;
        Fill(1, t);
        t.Save();
        SkinData s;
        Fill(1, s);
        s.Save();
        PlantData p;
        Fill(1, p);
        p.Save();
        PlayerPrefs::Default().Close();
    }

    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(500, 25'000);
    const int kKills = 200;
    int32_t lastGen = 1;
    int midRound = 0, progressed = 0;
    int32_t firstGen = 1;
    for (int round = 0; round < kKills; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ChildSaveLoop(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die by the signal, not on its own";

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::OpenDefault(path)) << "kill " << round;
        auto gens = LoadGenerations();
        // Records are saved in order, so they read G...G then G-1...G-1.
        int32_t top = gens[0];
        ASSERT_GE(top, lastGen) << "a completed save was lost (kill " << round << ")";
        bool split = false;
        for (int i = 0; i < kRecords; ++i) {
            ASSERT_NE(gens[i], -1) << "record " << i << " is torn or mixed (kill " << round
                                   << "), first record at " << top << ": " << Dumped(i);
            ASSERT_TRUE(gens[i] == top || gens[i] == top - 1) << "record " << i << " kill " << round;
            if (gens[i] == top - 1) split = true;
            if (i > 0 && gens[i - 1] == top - 1) {
                ASSERT_EQ(gens[i], top - 1) << "saved out of order";
            }
        }
        midRound += split;
        progressed += top > lastGen;
        // Table files are absent here; only the store and the records matter.
        EXPECT_FALSE(log.Has(LogLevel::Error, "saved record"))
            << "a record needed a backup (kill " << round << ")";
        EXPECT_FALSE(log.Has(LogLevel::Error, "PlayerPrefs"))
            << "the store did not open cleanly (kill " << round << ")";
        lastGen = top;
        PlayerPrefs::Default().Close();
    }
    std::printf("[crash] %d kills; generations %d..%d (%d saves of each record); %d kills landed between "
                "two records of one round; %d kills after progress; every record loaded as the last or the "
                "previous save\n",
                kKills, firstGen, lastGen, lastGen - firstGen, midRound, progressed);
    EXPECT_GT(midRound, 0) << "the kills should land mid-round at least sometimes";
}

} // namespace
} // namespace tavrine::test
