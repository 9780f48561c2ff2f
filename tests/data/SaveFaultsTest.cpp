// Saved records read back from hostile store contents: what the player had is kept wherever it
// can be read, and what cannot be read is named and kept aside.
#include "DataTestSupport.h"

#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"

#include <sqlite3.h>

namespace tavrine::test {
namespace {

PlayerPrefs& Prefs() {
    return PlayerPrefs::Default();
}

class SaveFaults : public StoreFixture {};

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
        Prefs().DeleteKey("Tavrine.GameLocalData.corrupt");
        Prefs().SetString(GameLocalData::kKey, c.text);
        LogCapture log;
        GameLocalData g = GameLocalData::Load();
        EXPECT_EQ(g.gameLevel, 9);
        EXPECT_EQ(g.unlockedGameLevel, 9);
        EXPECT_EQ(g.diamond, 77.0f);
        EXPECT_EQ(g.coin, 0.0f);
        EXPECT_EQ(g.minVersion, "0.1.0");
        EXPECT_TRUE(log.Has(LogLevel::Error, c.unreadable));
        EXPECT_EQ(Prefs().GetString("Tavrine.GameLocalData.corrupt"), c.text);
    }
}

TEST_F(SaveFaults, ADamagedNestedValueKeepsItsNeighbours) {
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

} // namespace
} // namespace tavrine::test
