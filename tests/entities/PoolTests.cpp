/*
 * Pins down how ObjectPool searches, grows and takes slots back, using int pointers whose owners
 * sit in a vector beside each pool. The pool's factory pushes a new int into that vector and
 * returns its address, so the ints live as long as the vector does. Call order matters: where a
 * search starts depends on the GetItem calls before it, so each expected value follows from the
 * whole sequence above it.
 */
#include "engine/core/Log.h"
#include "entities/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tavrine;

namespace {

TEST(ObjectPool, HandsOutRoundRobinFromAfterTheLastSlotAndGrowsByOneWhenFull) {
    std::vector<std::unique_ptr<int>> made;
    ObjectPool<int*> pool(
        [&] {
            // size() is read before the push, so the items are numbered 1, 2, 3 and slot i holds i
            // + 1.
            made.push_back(std::make_unique<int>(static_cast<int>(made.size()) + 1));
            return made.back().get();
        },
        3);
    ASSERT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.CountUsedItems(), 0);

    // The cursor starts at 0 and moves before it looks: slots 1, 2, then 0.
    EXPECT_EQ(*pool.GetItem(), 2);
    EXPECT_EQ(*pool.GetItem(), 3);
    EXPECT_EQ(*pool.GetItem(), 1);
    EXPECT_EQ(pool.CountUsedItems(), 3);

    // Every slot in use: exactly one new item.
    EXPECT_EQ(*pool.GetItem(), 4);
    EXPECT_EQ(pool.Count(), 4);

    // Released slots are found again walking on from the cursor, not from the front.
    pool.ReleaseItem(made[0].get());
    pool.ReleaseItem(made[1].get());
    EXPECT_EQ(pool.CountUsedItems(), 2);
    // Growing left the cursor at slot 0, so this walk tries slot 1 first; the next one passes
    // slots 2 and 3, both in use, and wraps to slot 0.
    EXPECT_EQ(*pool.GetItem(), 2);
    EXPECT_EQ(*pool.GetItem(), 1);
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(*pool.GetItem(), 5);
}

TEST(ObjectPool, ReleasingWhatItDidNotHandOutWarnsAndChangesNothing) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Warning) warnings.emplace_back(m);
    });
    std::vector<std::unique_ptr<int>> made;
    ObjectPool<int*> pool(
        [&] {
            made.push_back(std::make_unique<int>(7));
            return made.back().get();
        },
        1);
    int stranger = 9;
    int* item = pool.GetItem();
    pool.ReleaseItem(&stranger);
    pool.ReleaseItem(item);
    pool.ReleaseItem(item); // twice
    // The sink holds a reference to the local warnings vector, so it must be gone before the test
    // returns.
    Log::SetSink({});
    ASSERT_EQ(warnings.size(), 2u);
    for (const std::string& w : warnings)
        EXPECT_EQ(w.rfind("This object pool does not contain the item provided: ", 0), 0u) << w;
    EXPECT_EQ(pool.CountUsedItems(), 0);
    EXPECT_EQ(pool.Count(), 1);
}

TEST(ObjectPool, AFactoryThatFailsAddsNoSlot) {
    bool fail = false;
    std::vector<std::unique_ptr<int>> made;
    ObjectPool<int*> pool(
        [&]() -> int* {
            if (fail) return nullptr;
            made.push_back(std::make_unique<int>(1));
            return made.back().get();
        },
        1);
    ASSERT_NE(pool.GetItem(), nullptr);
    fail = true;
    // The single slot is in use, so each call has to ask the factory; a stored null would raise
    // the count.
    EXPECT_EQ(pool.GetItem(), nullptr);
    EXPECT_EQ(pool.GetItem(), nullptr);
    EXPECT_EQ(pool.Count(), 1);
}

} // namespace
