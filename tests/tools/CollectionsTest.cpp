/*
 * Checks the collection helpers against small hand-built containers and then a dictionary with two
 * key levels. The helpers that pick an element are compared by address with the container's own
 * storage, so a returned copy would fail. Empty input is tried beside filled input. The dictionary
 * test runs as one sequence in which each check depends on what the earlier calls created or
 * removed.
 */
#include "tools/CollectionExtension.h"
#include "tools/MultiKeyDictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavrine {
namespace {

struct Row {
    int id;
    int level;
};

TEST(CollectionExtensionTest, MaxAndMinPickTheEarliestOnTies) {
    std::vector<Row> rows{{1, 3}, {2, 5}, {3, 5}};
    auto level = [](const Row& r) { return r.level; };
    // Rows 2 and 3 share level 5, and the earlier one, at index 1, must win. A comparison that let
    // equal values replace the best would answer &rows[2].
    EXPECT_EQ(CollectionExtension::Max(rows, level), &rows[1]);
    EXPECT_EQ(CollectionExtension::Min(rows, level), &rows[0]);

    std::vector<Row> twins{{7, 2}, {8, 2}};
    EXPECT_EQ(CollectionExtension::Min(twins, level), &twins[0]);
    EXPECT_EQ(CollectionExtension::Max(twins, level), &twins[0]);

    std::vector<Row> none;
    EXPECT_EQ(CollectionExtension::Max(none, level), nullptr);

    // A collection of pointers answers the pointer itself.
    std::vector<const Row*> refs{&rows[0], &rows[1], &rows[2]};
    const Row* best = CollectionExtension::Max(refs, [](const Row* r) { return r->level; });
    EXPECT_EQ(best, &rows[1]);
}

TEST(CollectionExtensionTest, FirstAnyAllCountIndexOf) {
    const std::vector<int> values{4, 7, 9, 7};
    auto odd = [](int v) { return v % 2 != 0; };
    auto big = [](int v) { return v > 100; };

    EXPECT_EQ(CollectionExtension::First(values, odd), &values[1]);
    EXPECT_EQ(CollectionExtension::First(values, big), nullptr);
    EXPECT_EQ(CollectionExtension::First(values), &values[0]);
    EXPECT_TRUE(CollectionExtension::Any(values, odd));
    EXPECT_FALSE(CollectionExtension::Any(values, big));
    EXPECT_FALSE(CollectionExtension::All(values, odd));
    std::vector<int> empty;
    // With no element to fail the predicate, All is true even for a test that no value above
    // passes.
    EXPECT_TRUE(CollectionExtension::All(empty, big));
    EXPECT_EQ(CollectionExtension::First(empty), nullptr);
    // 7, 9 and the second 7 are odd. Duplicates count separately.
    EXPECT_EQ(CollectionExtension::Count(values, odd), 3);

    EXPECT_EQ(CollectionExtension::IndexOf(values, 4), 0);
    EXPECT_EQ(CollectionExtension::IndexOf(values, 7), 1);
    EXPECT_EQ(CollectionExtension::IndexOf(values, 5), -1);
    EXPECT_EQ(CollectionExtension::IndexOf(empty, 5), -1);
}

TEST(CollectionExtensionTest, ToListAndForIndexKeepTheOrder) {
    std::map<std::string, int> byName{{"b", 2}, {"a", 1}, {"c", 3}};
    // A std::map iterates in key order, so the result is a, c although b was inserted first.
    auto list = CollectionExtension::ToList(byName, [](const auto& kv) { return kv.second != 2; });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, "a");
    EXPECT_EQ(list[1].first, "c");
    EXPECT_EQ(CollectionExtension::ToList(byName).size(), 3u);

    std::vector<std::string> seen;
    CollectionExtension::ForIndex(
        byName, [&](int i, const auto& kv) { seen.push_back(std::to_string(i) + kv.first); });
    EXPECT_EQ(seen, (std::vector<std::string>{"0a", "1b", "2c"}));
}

TEST(MultiKeyDictionaryTest, InnerDictionariesAppearOnlyWhenIndexed) {
    MultiKeyDictionary<std::string, int, float> dict;
    EXPECT_FALSE(dict.ContainsKey("coin", 1));
    EXPECT_FALSE(dict.ContainsKey("coin")); // asking made nothing
    EXPECT_EQ(dict.TryGet("coin", 1), nullptr);

    // Indexing by the first key alone creates an empty inner dictionary, which is why
    // ContainsKey("coin") turns true before a value is stored.
    EXPECT_TRUE(dict["coin"].empty());
    EXPECT_TRUE(dict.ContainsKey("coin"));
    dict["coin"][1] = 2.5f;
    EXPECT_TRUE(dict.ContainsKey("coin", 1));
    EXPECT_FALSE(dict.ContainsKey("coin", 2));
    // The fatal check ends the test here on null, before the next line dereferences the pointer.
    ASSERT_NE(dict.TryGet("coin", 1), nullptr);
    EXPECT_FLOAT_EQ(*dict.TryGet("coin", 1), 2.5f);
    EXPECT_TRUE(dict.Remove("coin", 1));
    EXPECT_FALSE(dict.ContainsKey("coin", 1));
}

} // namespace
} // namespace tavrine
