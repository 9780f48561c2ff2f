// Lookups, row identity, range cells, dictionary columns and the constants row.
#include <set>

#include "TablesTestSupport.h"
#include "engine/core/GameRandom.h"
#include "tables/CT.h"
#include "tables/TableBuffAutoGen.h"
#include "tables/TableConst.h"
#include "tables/TableGameWave.h"
#include "tables/TableVirus.h"

namespace tavrine::test {
namespace {

class tables_Access : public TablesTest {
protected:
    // The rows leave out most columns; only id 3 has a skillCD, and none has a nameID, which the
    // tests use to check defaults.
    void LoadViruses() {
        // Keys deliberately out of order: file order, not key order, is the row order.
        Json doc = {{"table", "TableVirus"},
                    {"rows",
                     {{{"id", 5}, {"type", "VirusBomb"}, {"collectable", 1}},
                      {{"id", 1}, {"type", "VirusNormal"}, {"collectable", 0}},
                      {{"id", 3}, {"type", "VirusBomb"}, {"collectable", 1}, {"skillCD", 2.5}}}}};
        ASSERT_TRUE(TableVirusCollection::Load(Encrypted("TableVirus", doc)));
    }
};

TEST_F(tables_Access, LookupsFollowFileOrderAndGiveNoneWhenAbsent) {
    LoadViruses();
    std::vector<int> ids;
    for (const TableVirus& v : TableVirus::GetAll())
        ids.push_back(v.id());
    EXPECT_EQ(ids, (std::vector<int>{5, 1, 3}));
    // Id 3 is the last row, so this finds it by key and not by position.
    EXPECT_EQ(TableVirus::Get(3)->skillCD(), 2.5f);
    EXPECT_EQ(TableVirus::Get(4), nullptr);
    // The search by condition walks the rows in file order. Ids 5 and 3 both match, and 5 stands
    // first although its key is larger.
    const TableVirus* bomb = TableVirus::Get([](const TableVirus& v) { return v.type() == "VirusBomb"; });
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->id(), 5); // the earliest of two matches
    EXPECT_EQ(TableVirus::Get([](const TableVirus& v) { return v.collectable() > 1; }), nullptr);
    // Absent texts read as empty.
    EXPECT_EQ(TableVirus::Get(1)->nameID(), "");
}

TEST_F(tables_Access, RowsAreTheSameObjectsOnEveryRead) {
    LoadViruses();
    const auto* first = &TableVirus::GetAll();
    const TableVirus* row = TableVirus::Get(1);
    EXPECT_EQ(&TableVirus::GetAll(), first);
    // Id 1 is second in the file order 5, 1, 3, so the index 1 here is its position and only
    // happens to equal its key.
    EXPECT_EQ(&TableVirus::GetAll()[1], row);
    // The static lookup and the collection's own must lead to one object; callers may therefore
    // hold row pointers and compare them by address.
    EXPECT_EQ(TableVirusCollection::Instance().Get(1), row);
}

TEST(tables_Range, ParsesTheDesignersTextForms) {
    struct Case {
        const char* text;
        std::optional<TRange> range;
    };
    // Brackets and spaces around the numbers are ignored, and "~" or a comma separates the ends. A
    // single number serves as both ends, and the ends stay in written order, so (1.5, -2) is not
    // swapped. Empty text, a third part or a part that is not a number gives no range.
    for (const Case& c : std::vector<Case>{{"(2~5)", TRange{2, 5}},
                                           {"4", TRange{4, 4}},
                                           {" (1.5, -2) ", TRange{1.5f, -2}},
                                           {"0.25~0.75", TRange{0.25f, 0.75f}},
                                           {"((3))", TRange{3, 3}},
                                           {"", std::nullopt},
                                           {"1~2~3", std::nullopt},
                                           {"a~2", std::nullopt},
                                           {"2~", std::nullopt}})
        EXPECT_EQ(TRange::TryParse(c.text), c.range) << c.text;
    EXPECT_EQ(TRangeInt::TryParse("(2~5)"), (TRangeInt{2, 5}));
    // A fraction is refused for whole-number ranges instead of being rounded.
    EXPECT_EQ(TRangeInt::TryParse("2.5"), std::nullopt);
    LogCapture log;
    // Unlike TryParse, Parse always yields a range: bad text becomes {0, 0} and logs one line
    // below error level.
    EXPECT_EQ(TRangeInt::Parse("x"), (TRangeInt{0, 0}));
    EXPECT_EQ(log.others.size(), 1u);
}

TEST(tables_Range, RandomStaysInsideBothEnds) {
    // The fixed seed makes the draws the same on each run, so the count of distinct values below
    // cannot fail by chance.
    GameRandom::Seed(7);
    TRangeInt three{3, 3};
    TRangeInt dice{1, 6};
    TRange unit{0.5f, 1.5f};
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(three.random(), 3);
        int d = dice.random();
        EXPECT_TRUE(dice.Contains(d));
        seen.insert(d);
        EXPECT_TRUE(unit.Contains(unit.random()));
    }
    EXPECT_EQ(seen.size(), 6u); // both ends are drawn
    EXPECT_FALSE(dice.Contains(7));
}

TEST_F(tables_Access, DictionaryColumnsAreBuiltOnceInArrayOrder) {
    ASSERT_TRUE(TableBuffAutoGenCollection::Load(Encrypted("TableBuffAutoGen", Fixture("TableBuffAutoGen"))));
    const TableBuffAutoGen* row = TableBuffAutoGen::Get(1);
    const IntFloatDict& d = row->buffTypePriority();
    std::vector<std::pair<int, float>> pairs(d.begin(), d.end());
    // The pairs keep the order of the arrays, with -4 between 1 and 9, so the dictionary must not
    // sort its keys. The values are exact in binary, which lets them be compared with ==.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, float>>{{1, 0.5f}, {-4, 2.0f}, {9, 0.125f}}));
    // The second read must return the same dictionary object, not an equal one built again.
    EXPECT_EQ(&row->buffTypePriority(), &d);
    EXPECT_TRUE(row->vipBuffTypePriority().empty());
    EXPECT_EQ(TableBuffAutoGen::Get(
                  [](const TableBuffAutoGen& r) { return r.gameLevel().Contains(12) && r.streak() == 0; }),
              nullptr);
}

TEST(tables_Dict, RepeatedKeysAreLoggedAndTheFirstValueKept) {
    // Keys and values pair up by index: 4 with 1, 2 with 2, 4 with 3. The value 9 has no key,
    // which is the length mismatch, and the second 4 is dropped, leaving two entries.
    DictColumn c;
    c.keys = {4, 2, 4};
    c.values = {1.0f, 2.0f, 3.0f, 9.0f};
    LogCapture log;
    const IntFloatDict& d = c.Built("TableBuffKillGen", "buffTypePriority");
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.Get(4), 1.0f);
    EXPECT_EQ(log.errors.size(), 2u); // the length mismatch and the repeat
    EXPECT_NE(log.errors[1].find("TableBuffKillGen.buffTypePriority: key 4 repeats"), std::string::npos);
}

TEST_F(tables_Access, ConstantsComeFromTheNamedGroup) {
    ASSERT_TRUE(TableConstCollection::Load(Encrypted("TableConst", Fixture("TableConst"))));
    EXPECT_EQ(CT::table().frameRate(), 60);
    EXPECT_EQ(CT::table().divideVirusDirection().size(), 2u);
    // The group can change after the table is loaded; the next read of the constants already comes
    // from the new group's row.
    CT::SetConstGroup("中文组");
    EXPECT_EQ(CT::table().frameRate(), 30);
    // An unknown group reads as a row of zeros, and the two reads below share a single error line,
    // so code that asks on each frame does not flood the log.
    CT::SetConstGroup("missing");
    {
        LogCapture log;
        EXPECT_EQ(CT::table().frameRate(), 0);
        EXPECT_EQ(CT::table().frameRate(), 0);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // The group is set through a static call, so it is put back for later tests.
    CT::SetConstGroup("default");
}

} // namespace
} // namespace tavrine::test
