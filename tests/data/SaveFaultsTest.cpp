// Saved records read back from hostile store contents: what the player had is kept wherever it
// can be read, and what cannot be read is named and kept aside.
#include "DataProxyFixture.h"

#include "data/records/AircraftLevelData.h"
#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"
#include "tables/LT.h"

#include <sqlite3.h>

namespace tavrine::test {
namespace {

PlayerPrefs& Prefs() {
    return PlayerPrefs::Default();
}

class SaveFaults : public StoreFixture {};

// A GameLocalData text with one member that cannot be read; the others in it must load.
struct DamagedMember {
    const char* text;
    const char* unreadable; // the member named in the log
};

TEST_F(SaveFaults, OneUnreadableMemberCostsOnlyThatMember) {
    const DamagedMember cases[] = {
        {R"({"gameLevel":9,"unlockedGameLevel":9,"coin":1e308,"diamond":77.0})", "\"coin\""},
        {R"({"gameLevel":9,"unlockedGameLevel":9,"coin":1e400,"diamond":77.0})", "\"coin\""},
        {R"({"gameLevel":9,"unlockedGameLevel":9,"coin":NaN,"diamond":77.0})", "\"coin\""},
        {R"({"gameLevel":9,"unlockedGameLevel":9,"minVersion":"\udcff","diamond":77.0})", "\"minVersion\""},
        {R"({"gameLevel":9,"unlockedGameLevel":9,"coin":-Infinity,"diamond":77.0})", "\"coin\""},
        // Cut off inside the last member: "12" may have been "1234".
        {R"({"gameLevel":9,"unlockedGameLevel":9,"diamond":77.0,"coin":12)", "breaks off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case has a different text. With the previous backup still there, the new one would
        // go under a name with a tick count, and the check of the plain name would fail.
        Prefs().DeleteKey("Tavrine.GameLocalData.corrupt");
        Prefs().SetString(GameLocalData::kKey, c.text);
        LogCapture log;
        GameLocalData g = GameLocalData::Load();
        EXPECT_EQ(g.gameLevel, 9);
        EXPECT_EQ(g.unlockedGameLevel, 9);
        EXPECT_EQ(g.diamond, 77.0f);
        // Holds for the minVersion case too, where coin is absent, and for the cut-off one, where
        // the 12 read so far is dropped.
        EXPECT_EQ(g.coin, 0.0f);
        EXPECT_EQ(g.minVersion, "0.1.0");
        EXPECT_TRUE(log.Has(LogLevel::Error, c.unreadable));
        EXPECT_EQ(Prefs().GetString("Tavrine.GameLocalData.corrupt"), c.text);
    }
}

TEST_F(SaveFaults, ADamagedNestedValueKeepsItsNeighbours) {
    // The NaN spoils the whole values array, which is replaced by three fresh values, but not its
    // neighbour levels in the same entry. The log gives the dotted path, so the damaged entry can
    // be found.
    Prefs().SetString(PlantData::kKey,
                      R"({"ids":[1],"levelDatas":{"1":{"levels":[4,1,1],"values":[NaN,1.0,1.0]}},)"
                      R"("carges":{"2":5},"lastLogInTicks":1e999})");
    LogCapture log;
    PlantData p = PlantData::Load();
    EXPECT_EQ(p.ids, std::vector<int32_t>{1});
    ASSERT_TRUE(p.levelDatas.count(1));
    EXPECT_EQ(p.levelDatas[1].levels, (std::vector<int32_t>{4, 1, 1}));
    EXPECT_EQ(p.levelDatas[1].values.size(), 3u) << "fresh values, not an empty array";
    EXPECT_EQ(p.carges, (std::map<int32_t, int32_t>{{2, 5}}));
    EXPECT_EQ(p.lastLogInTicks, 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "levelDatas.1.values"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "lastLogInTicks"));
}

// Writes a row into the store file the way another program might have, then opens it afresh.
void StoreRaw(const std::filesystem::path& path, int kind, const std::string& valueSql) {
    // The default store lets go of the file before a second connection writes to it, and the
    // reopening below makes the next read come from the file.
    PlayerPrefs::Default().Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    // valueSql is pasted in as an SQL expression, which is what lets a caller pass CAST(... AS
    // BLOB). Text must therefore bring its own single quotes and contain none inside.
    std::string sql = "INSERT OR REPLACE INTO prefs VALUES('Tavrine.GameLocalData', " + std::to_string(kind) +
                      ", " + valueSql + ");";
    // This check does not end the function on failure, so the connection is still closed and the
    // default store opened again.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::OpenDefault(path));
}

// The same record is stored under several kinds, as text and as a blob, and must load each time.
// The bare 42 cannot be a record and gives the default gameLevel 1, yet it is backed up as well.
TEST_F(SaveFaults, ARecordStoredUnderAnotherKindIsReadWhereItCanBeAndKept) {
    const std::string record = R"({"gameLevel":9,"unlockedGameLevel":9,"diamond":77.0})";
    struct Case {
        int kind;
        std::string value;
        int32_t gameLevel; // 1 where the value cannot be a record
    } cases[] = {
        {1, "'" + record + "'", 9},
        {2, "'" + record + "'", 9},
        {0, "CAST('" + record + "' AS BLOB)", 9},
        {2, "CAST('" + record + "' AS BLOB)", 9},
        {1, "42", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.value);
        StoreRaw(dir.path / "prefs.db", c.kind, c.value);
        // All cases share one file, so a backup left by the case before would let the HasKey check
        // pass without a new one.
        Prefs().DeleteKey("Tavrine.GameLocalData.corrupt");
        LogCapture log;
        GameLocalData g = GameLocalData::Load();
        EXPECT_EQ(g.gameLevel, c.gameLevel);
        EXPECT_TRUE(log.Has(LogLevel::Error, "not as a text"));
        EXPECT_TRUE(Prefs().HasKey("Tavrine.GameLocalData.corrupt")) << "kept before a save overwrites it";
    }
}

// The data proxy with its frame work reachable, as the proxy manager runs it.
struct TickedProxy : DataProxy {
    using DataProxy::OnUpdate;
};

class SaveNotice : public ProxyTest {};

TEST_F(SaveNotice, ThePlayerIsToldOnceWhenProgressCannotBeSaved) {
    const auto path = dir.path / "prefs.db";
    PlayerPrefs::Default().SetInt("owned", 5);
    PlayerPrefs::Default().Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    // The open transaction with a table created in it keeps the file locked by this second
    // connection, so OpenDefault below has to fail.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE held(x);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture quiet;
        EXPECT_FALSE(PlayerPrefs::OpenDefault(path));
    }
    TickedProxy ticked;
    bool home = false;
    // The hook captures home by reference, so changing the variable later changes what the proxy
    // sees.
    DataServices::isInHome = [&] { return home; };
    // The notice falls due while the main screen is not showing. It must be held back rather than
    // dropped, since the later frames expect it.
    ticked.OnUpdate();
    EXPECT_TRUE(toasts.empty()) << "told over the main screen, not during loading";
    home = true;
    // Three frames with the main screen showing must add a single toast, so the notice is marked
    // as given after the first.
    for (int frame = 0; frame < 3; ++frame)
        ticked.OnUpdate();
    EXPECT_EQ(toasts, std::vector<std::string>{LT::Get("SAVE_NOT_POSSIBLE_NOW")});
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

class SaveRepair : public ProxyTest {};

// These values have a readable type but break the game's limits, apart from "eight". Load moves
// them to the nearest allowed value or a default and logs a warning: gameLevel 2147483647 becomes
// 6, -5 becomes 1, and coinValueLevel 99 becomes 3. The unreadable "eight" leaves
// unlockedGameLevel at 1, which is then raised to the gameLevel of 5. Times a year ahead come back
// to now and today.
TEST_F(SaveRepair, MembersOutOfRangeAreBroughtIntoWhatTheTablesAllowOnLoad) {
    const int64_t yearAhead = now + 365 * GameClock::kTicksPerDay;
    struct Case {
        std::string stored; // members of the player record
        const char* member; // named in the log
        // A std::function is needed because the last case captures this to reach the fixture's
        // now; a plain function pointer could not hold that lambda.
        std::function<bool(const GameLocalData&)> repaired;
    } cases[] = {
        {R"("gameLevel":2147483647,"unlockedGameLevel":2147483647)", "gameLevel",
         [](const GameLocalData& g) { return g.gameLevel == 6 && g.unlockedGameLevel == 6; }},
        {R"("gameLevel":-5)", "gameLevel", [](const GameLocalData& g) { return g.gameLevel == 1; }},
        {R"("gameLevel":5,"unlockedGameLevel":"eight")", "unlockedGameLevel",
         [](const GameLocalData& g) { return g.gameLevel == 5 && g.unlockedGameLevel == 5; }},
        {R"("coin":-100.0,"diamond":1e30)", "coin",
         [](const GameLocalData& g) { return g.coin == 0 && g.diamond == 1e15f; }},
        {R"("energy":-3)", "energy", [](const GameLocalData& g) { return g.energy == 0; }},
        {R"("weaponId":999,"trialWeaponID":-1)", "weaponId",
         [](const GameLocalData& g) { return g.weaponId == 0 && g.trialWeaponID == 0; }},
        {R"("signDays":0,"coinValueLevel":99,"coinIncomeLevel":-1)", "coinValueLevel",
         [](const GameLocalData& g) {
             return g.signDays == 1 && g.coinValueLevel == 3 && g.coinIncomeLevel == 1;
         }},
        {R"("lastEnergyTicks":-9223372036854775808)", "lastEnergyTicks",
         [](const GameLocalData& g) { return g.lastEnergyTicks == 0; }},
        {R"("lastEnergyTicks":)" + std::to_string(yearAhead) + R"(,"lastSignDateTicks":)" +
             std::to_string(GameClock::Date(yearAhead)),
         "lastSignDateTicks",
         [this](const GameLocalData& g) {
             return g.lastEnergyTicks == now && g.lastSignDateTicks == GameClock::Today();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs().SetString(GameLocalData::kKey, "{" + c.stored + "}");
        LogCapture log;
        GameLocalData g = GameLocalData::Load();
        // The lambda is called on the spot to build the dump, and it runs only when the check
        // fails.
        EXPECT_TRUE(c.repaired(g)) << LocalDataUtil::Dump([&] {
            RecordJson j;
            g.Write(j);
            return j;
        }());
        EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("\"") + c.member + "\""));
        // Once saved, the repaired record loads without a word.
        g.Save();
        // Starts after the save, so it sees only the second load. A repair that did not settle
        // would warn again at every start.
        LogCapture again;
        GameLocalData::Load();
        EXPECT_EQ(again.Count(LogLevel::Warning) + again.Count(LogLevel::Error), 0);
    }
}

TEST_F(SaveRepair, UnknownSkinsAndLevelsBeyondTheirTablesAreRepaired) {
    // An unknown skin is removed from the list, and the skin in use falls back to 1.
    Prefs().SetString(SkinData::kKey, R"({"skins":[1,3,999],"curUsedSkin":999})");
    Prefs().SetString(AircraftLevelData::kKey, R"({"speedLevel":[1,99,-4],"powerLevel":[2,3]})");
    Prefs().SetString(WeaponLevelData::kKey, R"({"speedLevel":[1,2,2],"powerLevel":[1,50,0]})");
    LogCapture log;
    SkinData skins = SkinData::Load();
    EXPECT_EQ(skins.skins, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(skins.curUsedSkin, 1);
    AircraftLevelData aircraft = AircraftLevelData::Load();
    // Levels are corrected in place, 99 to 3 and -4 to 1, because the position says whose level it
    // is; removing an entry would shift the ones after it. Short arrays keep their length.
    EXPECT_EQ(aircraft.speedLevel, (std::vector<int32_t>{1, 3, 1}));
    EXPECT_EQ(aircraft.powerLevel, (std::vector<int32_t>{2, 3}));
    WeaponLevelData weapons = WeaponLevelData::Load();
    EXPECT_EQ(weapons.speedLevel, (std::vector<int32_t>{1, 2, 2}));
    EXPECT_EQ(weapons.powerLevel, (std::vector<int32_t>{1, 3, 1}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "curUsedSkin"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "speedLevel[1]"));
}

TEST(SaveClock, TickCountsAtTheEndsOfTheRangeGiveFiniteAnswers) {
    GameClock::SetNow(GameClock::Ticks(2026, 3, 10));
    // With a present-day clock, now minus the smallest int64 exceeds the int64 range, so a plain
    // subtraction would overflow. The answer must still be finite and, as checked after the loop,
    // positive.
    for (int64_t ticks : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        EXPECT_TRUE(std::isfinite(GameClock::SecondsSince(ticks)));
        EXPECT_EQ(GameClock::DaysBetween(ticks, ticks), 0);
        const int day = GameClock::DayOfYear(ticks);
        EXPECT_TRUE(day >= 1 && day <= 366) << day;
    }
    EXPECT_GT(GameClock::SecondsSince(std::numeric_limits<int64_t>::min()), 0);
    GameClock::SetNow(std::nullopt);
}

} // namespace
} // namespace tavrine::test
