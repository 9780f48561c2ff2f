/*
 * Checks how saved records become JSON text in the preference store and come back, through
 * merging, damage and wrong types, along with level upgrades, options and the language choice. The
 * usual path puts text under a record's kKey, calls Load, then looks at the fields, the log and
 * the backup under a key ending in .corrupt. Load returns a separate object, while
 * GameLocalData::Instance hands out one live object that Reload refreshes in place. Clock and
 * language outlast a single test, so tests that change them set them back.
 */
#include "DataTestSupport.h"

#include "data/GameClock.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/BookData.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "data/records/Option.h"
#include "data/records/PlantData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"
#include "tables/LT.h"

#include <bit>

namespace tavrine::test {
namespace {

PlayerPrefs& Prefs() {
    return PlayerPrefs::Default();
}

class DataRecords : public StoreFixture {};

TEST_F(DataRecords, FreshInstallHasTheDocumentedDefaults) {
    GameLocalData g = GameLocalData::Load();
    EXPECT_EQ(g.gameLevel, 1);
    EXPECT_EQ(g.unlockedGameLevel, 1);
    EXPECT_EQ(g.coinValueLevel, 1);
    EXPECT_EQ(g.coinIncomeLevel, 1);
    EXPECT_EQ(g.signDays, 1);
    EXPECT_EQ(g.lastVipRewardDays, -1);
    EXPECT_EQ(g.energy, 0);
    EXPECT_EQ(g.lastConstGroup, "default");
    EXPECT_EQ(g.minVersion, "0.1.0");
    AircraftLevelData a = AircraftLevelData::Load();
    WeaponLevelData w = WeaponLevelData::Load();
    // Reads past the end of the array also answer 1, so the loop below could pass on an empty one.
    // This check shows that speedLevel really holds 100 entries.
    ASSERT_EQ(a.speedLevel.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.GetSpeedLevel(i), 1);
        EXPECT_EQ(a.GetPowerLevel(i), 1);
        EXPECT_EQ(w.GetSpeedLevel(i), 1);
        EXPECT_EQ(w.GetPowerLevel(i), 1);
    }
    BookData b = BookData::Load();
    EXPECT_EQ(b.Get(0), -1);
    EXPECT_EQ(b.Get(99), -1);
    EXPECT_FALSE(b.Exist(5));
    EXPECT_EQ(SkinData::Load().skins, std::vector<int32_t>{1});
    EXPECT_EQ(SkinData::Load().curUsedSkin, 1);
    EXPECT_EQ((DailyTaskData::Load().taskMap), (std::map<int32_t, int32_t>{{1, 1}}));
    EXPECT_FALSE(Prefs().HasKey(GameLocalData::kKey)) << "loading alone writes nothing";
}

TEST_F(DataRecords, JsonFormUsesFieldNamesInOrderAndRealsWithAPoint) {
    GameLocalData().Save();
    std::string text = Prefs().GetString(GameLocalData::kKey);
    // With position 0, rfind can match only at the very start, so this is a starts-with test. It
    // fails if a member moves or if a real is written as 0 instead of 0.0.
    EXPECT_EQ(text.rfind(R"({"gameLevel":1,"unlockedGameLevel":1,"coin":0.0,"diamond":0.0,"streak":0,)", 0),
              0u)
        << text;
    EXPECT_NE(text.find(R"("lastConstGroup":"default")"), std::string::npos);
    EXPECT_EQ(text.back(), '}');
    GameLocalData big;
    // 12345678 is below 2^24, so a float holds it exactly and the text must show all eight digits.
    big.coin = 12345678.0f;
    big.diamond = 1e-7f;
    big.Save();
    text = Prefs().GetString(GameLocalData::kKey);
    EXPECT_NE(text.find(R"("coin":12345678.0,)"), std::string::npos) << text;
    // A bare e occurs in field names, so the search is for an exponent with its sign. 1e-7f must
    // therefore be written as a plain decimal and still read back as the same float.
    EXPECT_EQ(text.find("e+"), std::string::npos) << text;
    EXPECT_EQ(text.find("e-"), std::string::npos) << text;
    EXPECT_EQ(GameLocalData::Load().diamond, 1e-7f);
    DailyTaskData().Save();
    EXPECT_EQ(Prefs().GetString(DailyTaskData::kKey),
              R"({"lastLogInTicks":0,"taskMap":{"1":1},"recordMap":{}})");
}

TEST_F(DataRecords, SaveAndLoadGiveBackEveryFieldWithExactReals) {
    GameLocalData g;
    g.gameLevel = 17;
    g.unlockedGameLevel = 17;
    g.coin = 0.1f;
    // Bit pattern 5 is 5 x 2^-149, about 7e-45. It survives only if the writer gives enough digits
    // and the reader does not flush tiny values to zero.
    g.diamond = std::bit_cast<float>(0x00000005u); // a denormal
    g.streak = -9;
    g.lastSignDateTicks = 638'700'000'000'000'000LL;
    g.lastVipRewardDays = 366;
    g.isInTrial = true;
    g.minVersion = "1.2.3 \"beta\" ✓";
    g.drawTime = 16384;
    ASSERT_TRUE(g.Save());
    GameLocalData back = GameLocalData::Load();
    EXPECT_EQ(std::bit_cast<uint32_t>(back.coin), std::bit_cast<uint32_t>(0.1f));
    EXPECT_EQ(std::bit_cast<uint32_t>(back.diamond), 5u);
    EXPECT_EQ(back.lastSignDateTicks, g.lastSignDateTicks);
    EXPECT_EQ(back.minVersion, g.minVersion);
    // Whole-record comparison through the written text.
    RecordJson a, b;
    // Covers the fields not compared above, such as streak, isInTrial and drawTime: if loading
    // loses one of them, the two dumps differ.
    g.Write(a);
    back.Write(b);
    EXPECT_EQ(LocalDataUtil::Dump(a), LocalDataUtil::Dump(b));

    DailyTaskData t;
    t.lastLogInTicks = 5;
    // Task 1 belongs in this map because Load merges over a default that holds it. Without it the
    // loaded map would have one entry more than t.taskMap.
    t.taskMap = {{1, 1}, {3, 7}, {6, 1}};
    t.recordMap = {{2, true}, {4, false}};
    t.Save();
    DailyTaskData tb = DailyTaskData::Load();
    EXPECT_EQ(tb.taskMap, t.taskMap);
    EXPECT_EQ(tb.recordMap, t.recordMap);

    PlantData p;
    p.ids = {1, 3};
    p.levelDatas[2] = LevelData::Fresh(2, 1.5f, 0.25f, 3);
    p.levelDatas[2].sources[1] = 7.75f;
    p.carges = {{11, 4}};
    p.lastLogInTicks = 99;
    p.Save();
    PlantData pb = PlantData::Load();
    EXPECT_EQ(pb.ids, p.ids);
    EXPECT_EQ(pb.levelDatas.at(2).values, p.levelDatas.at(2).values);
    EXPECT_EQ(pb.levelDatas.at(2).sources, (std::vector<float>{0, 7.75f}));
    EXPECT_EQ(pb.carges, p.carges);
}

TEST_F(DataRecords, StoredMembersMergeOverTheDefaults) {
    Prefs().SetString(GameLocalData::kKey, R"({"coin":5.5,"futureField":[1,2],"tutorial":3})");
    GameLocalData g = GameLocalData::Load();
    EXPECT_EQ(g.coin, 5.5f);
    EXPECT_EQ(g.tutorial, 3);
    EXPECT_EQ(g.gameLevel, 1) << "absent members keep their defaults";
    EXPECT_EQ(g.lastVipRewardDays, -1);

    Prefs().SetString(DailyTaskData::kKey, R"({"taskMap":{"2":4},"recordMap":{"2":true}})");
    DailyTaskData t = DailyTaskData::Load();
    EXPECT_EQ(t.taskMap, (std::map<int32_t, int32_t>{{1, 1}, {2, 4}})) << "task 1 stays when not stored";
    Prefs().SetString(DailyTaskData::kKey, R"({"taskMap":{"1":0}})");
    EXPECT_EQ(DailyTaskData::Load().taskMap.at(1), 0) << "a stored key replaces the default";

    // Fixed arrays keep the stored length; reads past it give the default, writes grow it.
    Prefs().SetString(AircraftLevelData::kKey, R"({"speedLevel":[3,4]})");
    AircraftLevelData a = AircraftLevelData::Load();
    EXPECT_EQ(a.speedLevel, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(a.powerLevel.size(), 100u);
    EXPECT_EQ(a.GetSpeedLevel(1), 4);
    EXPECT_EQ(a.GetSpeedLevel(50), 1);
    // Index 5 lies past the two stored entries, so the array grows to six: indexes 2 to 4 get the
    // default 1 and index 5 gets the 2.
    a.SetSpeedLevel(5, 2);
    EXPECT_EQ(a.speedLevel, (std::vector<int32_t>{3, 4, 1, 1, 1, 2}));
    a.SetSpeedLevel(-1, 9); // refused, logged
    EXPECT_EQ(a.GetSpeedLevel(-1), 1);

    Prefs().SetString(BookData::kKey, R"({"virusCount":[-1,4]})");
    BookData b = BookData::Load();
    EXPECT_TRUE(b.Exist(1));
    EXPECT_FALSE(b.Exist(70));
    // Index 70 lies beyond the two stored counts and so counts as -1; adding 1 gives 0, not 1.
    b.Add(70, 1);
    EXPECT_EQ(b.Get(70), 0) << "a never-met virus grows from -1";
}

// The list starts as the default {1}, and a stored skin joins only if it is not there yet, so
// [4,4,2] gives {1,4,2} in stored order. Without that rule each load and save would add another 1.
TEST_F(DataRecords, StoredSkinsJoinSkinOneOnceEach) {
    Prefs().SetString(SkinData::kKey, R"({"skins":[1,3],"curUsedSkin":3})");
    SkinData s = SkinData::Load();
    EXPECT_EQ(s.skins, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(s.curUsedSkin, 3);
    s.Save();
    EXPECT_EQ(SkinData::Load().skins, (std::vector<int32_t>{1, 3})) << "a load/save cycle adds nothing";
    Prefs().SetString(SkinData::kKey, R"({"skins":[4,4,2]})");
    EXPECT_EQ(SkinData::Load().skins, (std::vector<int32_t>{1, 4, 2}));
}

TEST_F(DataRecords, AStoredPlantEntryLackingArraysKeepsUsableOnes) {
    // The entry has levels but no values. Load must supply all three, because values is indexed by
    // upgrade target and an empty array would be read out of bounds.
    Prefs().SetString(PlantData::kKey, R"({"levelDatas":{"5":{"levels":[2,1,1]}}})");
    PlantData p = PlantData::Load();
    const LevelData& d = p.levelDatas.at(5);
    EXPECT_EQ(d.levels, (std::vector<int32_t>{2, 1, 1}));
    EXPECT_EQ(d.values.size(), 3u);
}

// A record key with a text that its record cannot be fully read from: cut off, of the wrong
// top-level type, or not JSON at all.
struct Garbage {
    const char* key;
    const char* text;
};

TEST_F(DataRecords, UnreadableTextUnderEveryKeyLoadsDefaultsAndIsKept) {
    const Garbage cases[] = {
        {GameLocalData::kKey, "{\"gameLevel\":4,"},  {AircraftLevelData::kKey, "[1,2,3]"},
        {WeaponLevelData::kKey, "\x01\x02 binary"},  {BookData::kKey, "42"},
        {DailyTaskData::kKey, "{'single': quotes}"}, {SkinData::kKey, "\"just a string\""},
        {PlantData::kKey, "{\"ids\":[1,2}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Prefs().SetString(c.key, c.text);
        // Each case gets its own capture, so a message about the previous record cannot satisfy
        // the log checks at the end of the loop.
        LogCapture log;
        std::string backup = std::string(c.key) + ".corrupt";
        // Each record type has its own Load, so the key selects which one runs; string_view
        // compares the characters, not the pointers. The backup checked after this chain exists
        // only because one of the branches called Load.
        if (std::string_view(c.key) == GameLocalData::kKey) {
            EXPECT_EQ(GameLocalData::Load().gameLevel, 4) << "a member read whole before the cut stays";
        }
        if (std::string_view(c.key) == AircraftLevelData::kKey) {
            EXPECT_EQ(AircraftLevelData::Load().speedLevel.size(), 100u);
        }
        if (std::string_view(c.key) == WeaponLevelData::kKey) {
            EXPECT_EQ(WeaponLevelData::Load().powerLevel.size(), 100u);
        }
        if (std::string_view(c.key) == BookData::kKey) {
            EXPECT_EQ(BookData::Load().Get(3), -1);
        }
        if (std::string_view(c.key) == DailyTaskData::kKey) {
            EXPECT_EQ(DailyTaskData::Load().taskMap.size(), 1u);
        }
        if (std::string_view(c.key) == SkinData::kKey) {
            EXPECT_EQ(SkinData::Load().skins.size(), 1u);
        }
        if (std::string_view(c.key) == PlantData::kKey) {
            EXPECT_TRUE(PlantData::Load().ids.empty());
        }
        EXPECT_EQ(Prefs().GetString(backup), c.text);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.key));
        EXPECT_TRUE(log.Has(LogLevel::Error, backup));
    }
    // The same text found again on the next start is not kept twice; a different one is kept too.
    GameLocalData::Load();
    Prefs().SetString(GameLocalData::kKey, "{broken again");
    // The plain .corrupt name already holds a different text, so the new one goes under that name
    // plus the current tick count. Setting the clock makes the name predictable.
    GameClock::SetNow(GameClock::Ticks(2031, 1, 2));
    GameLocalData::Load();
    GameClock::SetNow(std::nullopt);
    EXPECT_EQ(Prefs().GetString("Tavrine.GameLocalData.corrupt"), "{\"gameLevel\":4,");
    EXPECT_EQ(
        Prefs().GetString("Tavrine.GameLocalData.corrupt." + std::to_string(GameClock::Ticks(2031, 1, 2))),
        "{broken again");
}

TEST_F(DataRecords, MembersOfTheWrongTypeKeepDefaultsAndTheTextIsKept) {
    // A number is judged by its value: 3.0 has no fraction and becomes 3, while 2.5 is refused
    // rather than cut to 2. A flag does not take the number 1 for true.
    const char* text = R"({"coin":"lots","gameLevel":7,"energy":2.5,"noAd":1,"weaponId":3.0})";
    Prefs().SetString(GameLocalData::kKey, text);
    LogCapture log;
    GameLocalData g = GameLocalData::Load();
    EXPECT_EQ(g.coin, 0.0f);
    EXPECT_EQ(g.gameLevel, 7) << "readable members still load";
    EXPECT_EQ(g.energy, 0) << "2.5 is no energy count";
    EXPECT_FALSE(g.noAd);
    EXPECT_EQ(g.weaponId, 3) << "3.0 is the integer 3";
    EXPECT_TRUE(log.Has(LogLevel::Error, "\"coin\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "\"energy\""));
    // The whole text is kept even though gameLevel loaded, because the next save would write the
    // default coin over "lots".
    EXPECT_EQ(Prefs().GetString("Tavrine.GameLocalData.corrupt"), text);

    // "x" is no integer key and "a" is no integer value. Entries are judged one by one, so {2:5}
    // still joins the default {1:1}.
    Prefs().SetString(DailyTaskData::kKey, R"({"taskMap":{"2":5,"x":1,"3":"a"}})");
    DailyTaskData t = DailyTaskData::Load();
    EXPECT_EQ(t.taskMap, (std::map<int32_t, int32_t>{{1, 1}, {2, 5}})) << "good entries survive bad ones";
}

TEST_F(DataRecords, NullTextIsANewRecordNotACorruptOne) {
    Prefs().SetString(BookData::kKey, "null");
    LogCapture log;
    EXPECT_EQ(BookData::Load().Get(0), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(Prefs().HasKey("Tavrine.BookData.corrupt"));
}

TEST_F(DataRecords, InstanceIsLoadedOnceAndReloadKeepsReferencesValid) {
    // The instance outlives a single test, so Reload first replaces whatever an earlier one left
    // in it.
    GameLocalData::Reload();
    GameLocalData& live = GameLocalData::Instance();
    live.coin = 12;
    live.Save();
    Prefs().SetString(GameLocalData::kKey, R"({"coin":99.0})");
    EXPECT_EQ(GameLocalData::Instance().coin, 12) << "the live record is not re-read behind its users";
    GameLocalData::Reload();
    EXPECT_EQ(live.coin, 99) << "Reload refreshes the same object";
}

TEST(DataLiveRecords, ARecordReadBeforeTheStoreOpensIsReadAgainFromTheFile) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    {
        // This separate store writes the file and is destroyed at the end of the block, before the
        // default store opens the same path.
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetString(GameLocalData::kKey, R"({"coin":500.0,"gameLevel":9})");
    }
    PlayerPrefs::Default().Close();
    GameLocalData& early = GameLocalData::Instance(); // from the empty in-memory store
    EXPECT_EQ(early.coin, 0);
    ASSERT_TRUE(PlayerPrefs::OpenDefault(path));
    EXPECT_EQ(GameLocalData::Instance().coin, 500) << "not the stale defaults";
    EXPECT_EQ(&GameLocalData::Instance(), &early) << "the same live object";
    // Had the early defaults survived the opening, this Save would write gameLevel 1 over the
    // stored 9.
    GameLocalData::Instance().Save();
    EXPECT_EQ(GameLocalData::Load().gameLevel, 9);
    PlayerPrefs::Default().Close();
}

TEST(DataLevelData, UpgradeCostsAndSteps) {
    LevelData d = LevelData::Fresh(1, 2.0f, 1.0f, 3.0f);
    EXPECT_EQ(d.GetUpgradeCost(0), 6);
    d.levels[1] = 2;
    EXPECT_EQ(d.GetUpgradeCost(1), 7);
    // Target 2 is cut to a whole number, whereas target 0 below keeps its fraction: 2 x 64/52 is
    // about 2.46.
    d.Upgrade(2);
    EXPECT_EQ(d.levels[2], 2);
    EXPECT_EQ(d.values[2], 3.0f) << "3 x (1 + 12/52) = 3.69 truncates to 3";
    d.Upgrade(0);
    EXPECT_FLOAT_EQ(d.values[0], 2.0f * (1.0f + 12.0f / 52.0f));
    // The divisor follows the level reached, 52 for level 2 and 53 for level 3. From 1.0 this step
    // gives 1 + 0.226 + 0.1, about 1.326.
    d.Upgrade(1); // level 2 -> 3
    EXPECT_FLOAT_EQ(d.values[1], 1.0f + 12.0f / 53.0f + 0.1f);
    EXPECT_EQ(d.GetUpgradeCost(7), INT32_MAX) << "an unknown target is never affordable";
}

TEST_F(DataRecords, OptionFlagsAreTrueFalseTexts) {
    EXPECT_TRUE(Option::music());
    Option::SetMusic(false);
    EXPECT_EQ(Prefs().GetString("Music"), "False");
    EXPECT_FALSE(Option::music());
    Prefs().SetString("Sound", "tRuE");
    EXPECT_TRUE(Option::sound());
    // This text is neither true nor false, so the getter falls back to true, as for a flag never
    // set, and logs a warning.
    Prefs().SetString("Vibration", "maybe");
    LogCapture log;
    EXPECT_TRUE(Option::vibration());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Vibration"));
    // The type of the second argument selects a real, an integer or a text. In GetOption it is
    // also the answer when nothing is stored.
    Option::SetOption("GameTime", 12.5f);
    EXPECT_EQ(Option::GetOption("GameTime", 0.0f), 12.5f);
    EXPECT_EQ(Option::GetOption("Consent", 0), 0);
    EXPECT_EQ(Option::GetOption("Missing", "x"), "x");
}

TEST_F(DataRecords, LanguageIsTheChosenTagElseAnOfferedDeviceLanguage) {
    struct Case {
        const char* device;
        const char* stored; // nullptr: never chosen
        const char* shown;
        bool warns;
    };
    const Case cases[] = {
        {"zh_CN", nullptr, "cn", false},  {"zh-Hant", nullptr, "cn", false},
        {"en_US", nullptr, "en", false},  {"fr_FR", nullptr, "en", false}, // French is not offered
        {"zh_CN", "en", "en", false},     {"en_US", "cn", "cn", false},
        {"zh_CN", "klingon", "cn", true}, // a tag that is not offered reads as if never chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + (c.stored ? c.stored : "none"));
        // Removes the tag of the case before; a case with nullptr would otherwise read it as the
        // player's choice.
        Prefs().DeleteKey("Language");
        if (c.stored) Prefs().SetString("Language", c.stored);
        LT::SetSystemLanguage(c.device);
        LogCapture log;
        EXPECT_EQ(Option::language(), c.shown);
        EXPECT_EQ(log.Has(LogLevel::Warning, "Language"), c.warns);
    }
    LT::SetSystemLanguage("en");
    // Choosing stores the tag and switches the texts; a tag that is not offered changes nothing.
    Option::SetLanguage("cn");
    EXPECT_EQ(Prefs().GetString("Language"), "cn");
    EXPECT_EQ(LT::language(), "cn");
    Option::SetLanguage("fr");
    EXPECT_EQ(Prefs().GetString("Language"), "cn");
    EXPECT_EQ(LT::language(), "cn");
    // The text language is shared by the process, so cn would carry over into later tests.
    LT::SetLanguage(LT::TAG_EN);
}

} // namespace
} // namespace tavrine::test
