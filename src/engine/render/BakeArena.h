#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace tavrine {

// One block of fixed size that baked pixels are carved from, best fit, neighbouring free runs
// joined again. Bakes come and go all the time in every size; from the general heap they left
// holes that a long session's heap only ever grew around. Here their memory is bounded by the
// block and, once touched, stays put. The block is taken on the first allocation, untouched pages
// cost nothing. Main thread only.
class BakeArena {
public:
    static constexpr size_t kAlign = 64;
    static constexpr size_t kPage = 4096;

    explicit BakeArena(size_t capacity);
    // Room for `bytes` (rounded up to kAlign), or none when no free run is that large.
    uint8_t* Allocate(size_t bytes);
    // Gives back what Allocate gave; none is ignored.
    void Free(uint8_t* p);
    // Forgets every allocation; the block stays.
    void Reset();
    // When `bytes` fit nowhere: the allocations to free for a run of that size, those of the run
    // whose heaviest allocation by `weight` is the lightest (an age makes it the run last used
    // longest ago). Empty when it is larger than the arena.
    std::vector<uint8_t*> CheapestRoom(size_t bytes,
                                       const std::function<uint64_t(const uint8_t*)>& weight) const;
    // Touches up to `bytes` more of the block, so the pages it will fill are in memory ahead of
    // the bakes that need them.
    void Prefault(size_t bytes);

    size_t capacity() const { return mCapacity; }
    size_t used() const { return mUsed; }
    size_t largestFree() const;
    size_t allocations() const { return mTaken.size(); }

private:
    void AddFree(size_t offset, size_t size);
    void RemoveFree(std::map<size_t, size_t>::iterator it);

    size_t mCapacity;
    size_t mUsed = 0;
    std::unique_ptr<uint8_t[]> mRaw; // taken with room to start at kAlign
    uint8_t* mBlock = nullptr;
    size_t mTouched = 0;                             // the first bytes of the block written by Prefault
    std::map<size_t, size_t> mFree;                  // offset -> size
    std::set<std::pair<size_t, size_t>> mFreeBySize; // (size, offset), for the best fit
    std::map<size_t, size_t> mTaken;                 // offset -> size
};

} // namespace tavrine
