#include "engine/render/BakeArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace tavrine;

namespace {
struct Block {
    uint8_t* p;
    size_t size;
};
} // namespace

// A long run of allocations and frees of many sizes, as the bakes come and go: every block lies
// inside the arena, none overlaps another (each keeps the byte pattern written into it), and once
// all is given back the free runs have joined into one the size of the whole arena.
TEST(BakeArena, BlocksStayApartAndJoinAgainWhenFreed) {
    constexpr size_t kCapacity = 1u << 20;
    BakeArena arena(kCapacity);
    std::mt19937 rng(7);
    std::vector<Block> live;
    size_t refused = 0;
    uint8_t* lo = reinterpret_cast<uint8_t*>(UINTPTR_MAX);
    uint8_t* hi = nullptr;
    for (int step = 0; step < 20000; ++step) {
        if (!live.empty() && (rng() % 100 < 45 || live.size() > 200)) {
            const size_t i = rng() % live.size();
            for (size_t b = 0; b < live[i].size; b += 97)
                ASSERT_EQ(live[i].p[b], static_cast<uint8_t>(reinterpret_cast<uintptr_t>(live[i].p) >> 6))
                    << "block overwritten at step " << step;
            arena.Free(live[i].p);
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        const size_t size = 1 + rng() % (rng() % 8 == 0 ? 200000 : 12000);
        uint8_t* p = arena.Allocate(size);
        if (!p) {
            EXPECT_LT(arena.largestFree(), size);
            ++refused;
            continue;
        }
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % BakeArena::kAlign, 0u);
        std::fill(p, p + size, static_cast<uint8_t>(reinterpret_cast<uintptr_t>(p) >> 6));
        live.push_back({p, size});
        std::vector<Block> sorted = live;
        std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.p < b.p; });
        for (size_t i = 1; i < sorted.size(); ++i)
            ASSERT_LE(sorted[i - 1].p + sorted[i - 1].size, sorted[i].p) << "overlap at step " << step;
        lo = std::min(lo, p);
        hi = std::max(hi, p + size);
        ASSERT_LE(static_cast<size_t>(hi - lo), kCapacity) << "outside the arena at step " << step;
    }
    EXPECT_GT(refused, 0u); // the run did fill the arena
    for (const Block& b : live)
        arena.Free(b.p);
    EXPECT_EQ(arena.used(), 0u);
    EXPECT_EQ(arena.allocations(), 0u);
    EXPECT_EQ(arena.largestFree(), kCapacity);
}

// A small block takes the smallest hole it fits, so a large hole stays whole for a large bake.
TEST(BakeArena, TakesTheSmallestHoleThatFitsAndRefusesWhatNoHoleFits) {
    constexpr size_t k = BakeArena::kAlign;
    BakeArena arena(16 * k);
    uint8_t* a = arena.Allocate(2 * k);
    uint8_t* gapSmall = arena.Allocate(1 * k);
    uint8_t* b = arena.Allocate(2 * k);
    uint8_t* gapLarge = arena.Allocate(6 * k);
    uint8_t* c = arena.Allocate(5 * k);
    ASSERT_TRUE(a && gapSmall && b && gapLarge && c);
    EXPECT_EQ(arena.Allocate(1), nullptr); // full
    arena.Free(gapLarge);
    arena.Free(gapSmall);
    EXPECT_EQ(arena.Allocate(k / 2), gapSmall);
    EXPECT_EQ(arena.Allocate(7 * k), nullptr);
    EXPECT_EQ(arena.Allocate(6 * k), gapLarge);
    arena.Free(b);
    arena.Free(gapSmall);
    arena.Free(a);
    EXPECT_EQ(arena.largestFree(), 5 * k); // the three neighbours joined
    EXPECT_EQ(arena.Allocate(5 * k), a);
    EXPECT_EQ(arena.Allocate(17 * k), nullptr);
}

// Room enough in all, but in pieces: the blocks to free are those of the one stretch that makes
// a run large enough and whose most recently used block is the oldest, not the oldest blocks
// wherever they lie (that would empty the arena for one large bake).
TEST(BakeArena, RoomInPiecesIsMadeWhereTheStretchWasUsedLongestAgo) {
    constexpr size_t k = BakeArena::kAlign;
    BakeArena arena(8 * k);
    std::vector<uint8_t*> block;
    for (int i = 0; i < 8; ++i)
        block.push_back(arena.Allocate(k));
    const uint64_t age[8] = {4, 0, 2, 3, 0, 1, 9, 9}; // the oldest, 1, is alone between free pieces
    arena.Free(block[1]);
    arena.Free(block[4]);
    ASSERT_EQ(arena.Allocate(3 * k), nullptr);
    auto weight = [&](const uint8_t* p) {
        return age[std::find(block.begin(), block.end(), p) - block.begin()];
    };
    const std::vector<uint8_t*> room = arena.CheapestRoom(3 * k, weight);
    EXPECT_EQ(room, (std::vector<uint8_t*>{block[2], block[3]}));
    for (uint8_t* p : room)
        arena.Free(p);
    EXPECT_EQ(arena.Allocate(3 * k), block[1]);
    EXPECT_TRUE(arena.CheapestRoom(9 * k, weight).empty());
}
