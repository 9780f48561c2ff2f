// Every column kind through the file and the readable form, on a row class made for the test: the
// game's own tables use only some of the kinds.
#include "TablesTestSupport.h"
#include "tables/TableCodec.h"
#include "tables/TableJson.h"

namespace tavrine {

// Each entry pairs a column type with its name, and the names are the keys of the JSON rows below.
// A new column kind needs an entry here and a value in all three rows.
#define TAVRINE_TABLE_PROBE_COLUMNS(C)                                                                       \
    C(int, id)                                                                                               \
    C(float, real)                                                                                           \
    C(bool, flag)                                                                                            \
    C(TableText, text)                                                                                       \
    C(IntArray, ints)                                                                                        \
    C(FloatArray, reals)                                                                                     \
    C(BoolArray, flags)                                                                                      \
    C(TextArray, texts)                                                                                      \
    C(TRange, range)                                                                                         \
    C(TRangeInt, rangeInt)                                                                                   \
    C(RangeArray, ranges)                                                                                    \
    C(RangeIntArray, rangeInts)                                                                              \
    C(DictColumn, weights)

// The int is the key type and matches the id column, by which Get finds a row.
TAVRINE_TABLE(TableProbe, int, TAVRINE_TABLE_PROBE_COLUMNS)
template class TableCollection<TableProbe>;

namespace test {
namespace {

// Rows go from JSON to objects, to the plain bytes of the file, back to objects and back to JSON.
// The end is compared with the starting text, so a value lost on either way shows up.
TEST(tables_ColumnKinds, EveryKindSurvivesTheFileAndTheSource) {
    // The first row holds hard values: both ends of the 32-bit range, negative keys, escaped
    // quotes and non-ASCII text. 1e-07 has no exact float, so it matches only if it is written
    // back in its short form and not as the float widened to a double. The second row has empty
    // arrays and a null text, the third the reverse.
    Json rows = Json::parse(R"([
      {"id": -1, "real": -0.375, "flag": true, "text": "文字 \"q\"", "ints": [-2147483648, 0, 2147483647],
       "reals": [1e-07, -3.5], "flags": [true, false, true], "texts": ["a", "", "长"],
       "range": {"min": -1.5, "max": 2.25}, "rangeInt": {"min": -3, "max": 9},
       "ranges": [{"min": 0.0, "max": 1.0}, {"min": -2.0, "max": -1.0}], "rangeInts": [{"min": 5, "max": 5}],
       "weights": {"7": 0.5, "-1": 3.0}},
      {"id": 2, "real": 0.0, "flag": false, "text": null, "ints": [], "reals": [], "flags": [], "texts": [],
       "range": {"min": 0.0, "max": 0.0}, "rangeInt": {"min": 0, "max": 0}, "ranges": [], "rangeInts": [],
       "weights": {}},
      {"id": 3, "real": 0.0, "flag": false, "text": "", "ints": null, "reals": null, "flags": null, "texts": null,
       "range": {"min": 0.0, "max": 0.0}, "rangeInt": {"min": 0, "max": 0}, "ranges": null, "rangeInts": null,
       "weights": {}}
    ])");
    std::vector<TableProbe> parsed;
    std::string error;
    ASSERT_TRUE(tablejson::RowsFromJson(rows, parsed, error)) << error;
    auto plain = TableProbeCollection::ToPlain(parsed);
    auto back = TableProbeCollection::FromPlain(plain, error);
    ASSERT_TRUE(back) << error;
    // Null and empty must stay apart here: [] in row 2 may not come back as null, nor null in row
    // 3 as [].
    EXPECT_EQ(tablejson::RowsToJson(back->GetAll()), rows);
    // A negative id must work as a key too; the pointer is checked because the next lines read
    // through it.
    const TableProbe* first = back->Get(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->texts(), (TextArray{"a", "", "长"}));
    EXPECT_EQ(first->weights().Get(-1), 3.0f);
    // The null text of row 2 reads as an empty string, although the JSON form above keeps the
    // difference.
    EXPECT_EQ(back->Get(2)->text(), "");
    // A null array reads as an empty one in the game.
    EXPECT_TRUE(back->Get(3)->ints().empty());
    EXPECT_TRUE(back->Get(3)->ranges().empty());
}

} // namespace
} // namespace test
} // namespace tavrine
