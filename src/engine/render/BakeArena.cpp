/*
 * Hands out aligned pieces of one big memory block, which is reserved on the first allocation.
 * Free runs are kept in two indexes, by offset for merging neighbours and by size for finding a
 * fit, and both must change together. Taken pieces are recorded by offset, so free and taken runs
 * together cover the whole capacity. When nothing fits, CheapestRoom names the pieces whose
 * release would open a large enough run.
 */
#include "engine/render/BakeArena.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <new>

namespace tavrine {

// Rounded down to whole kAlign units, so a request that passes the capacity check still fits after
// being rounded up.
BakeArena::BakeArena(size_t capacity) : mCapacity(capacity / kAlign * kAlign) {
    Reset();
}

// Every pointer handed out earlier becomes invalid, but the block itself is kept for reuse.
void BakeArena::Reset() {
    mFree.clear();
    mFreeBySize.clear();
    mTaken.clear();
    mUsed = 0;
    if (mCapacity > 0) AddFree(0, mCapacity);
}

void BakeArena::AddFree(size_t offset, size_t size) {
    mFree.emplace(offset, size);
    mFreeBySize.emplace(size, offset);
}

// The size entry goes first because its key is read through the iterator.
void BakeArena::RemoveFree(std::map<size_t, size_t>::iterator it) {
    mFreeBySize.erase({it->second, it->first});
    mFree.erase(it);
}

uint8_t* BakeArena::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > mCapacity) return nullptr;
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    // Best fit: the smallest run that is large enough, and the lowest offset among equals.
    auto fit = mFreeBySize.lower_bound({bytes, 0});
    if (fit == mFreeBySize.end()) return nullptr;
    if (!mBlock) {
        // Default-initialised: no page is touched until a bake writes to it.
        mRaw.reset(new (std::nothrow) uint8_t[mCapacity + kAlign]);
        if (!mRaw) return nullptr;
        const uintptr_t raw = reinterpret_cast<uintptr_t>(mRaw.get());
        mBlock = mRaw.get() + ((kAlign - raw % kAlign) % kAlign);
    }
    // Copied out, since RemoveFree erases the entry that `fit` points to.
    const auto [size, offset] = *fit;
    RemoveFree(mFree.find(offset));
    if (size > bytes) AddFree(offset + bytes, size - bytes);
    mTaken.emplace(offset, bytes);
    mUsed += bytes;
    return mBlock + offset;
}

void BakeArena::Free(uint8_t* p) {
    if (!p || !mBlock || p < mBlock || p >= mBlock + mCapacity) return;
    // Only the exact start of a taken piece matches, so a pointer into its middle is ignored.
    auto taken = mTaken.find(static_cast<size_t>(p - mBlock));
    if (taken == mTaken.end()) return;
    size_t offset = taken->first, size = taken->second;
    mTaken.erase(taken);
    mUsed -= size;
    // Merging on both sides keeps free runs from ever touching: freeing 64..128 between free 0..64
    // and 128..256 leaves one run 0..256.
    auto next = mFree.lower_bound(offset);
    if (next != mFree.begin()) {
        auto prev = std::prev(next);
        if (prev->first + prev->second == offset) {
            offset = prev->first;
            size += prev->second;
            RemoveFree(prev);
        }
    }
    if (next != mFree.end() && offset + size == next->first) {
        size += next->second;
        RemoveFree(next);
    }
    AddFree(offset, size);
}

// Minimises the heaviest piece in the window, not the sum. Nothing is freed here, and an empty
// result can also mean that a free run already suffices.
std::vector<uint8_t*> BakeArena::CheapestRoom(size_t bytes,
                                              const std::function<uint64_t(const uint8_t*)>& weight) const {
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    if (bytes == 0 || bytes > mCapacity || !mBlock) return {};
    // The block in address order: free runs and allocations tile it.
    struct Piece {
        size_t offset, size;
        bool taken;
        uint64_t weight;
    };
    std::vector<Piece> pieces;
    pieces.reserve(mFree.size() + mTaken.size());
    auto f = mFree.begin();
    auto t = mTaken.begin();
    while (f != mFree.end() || t != mTaken.end()) {
        if (t == mTaken.end() || (f != mFree.end() && f->first < t->first)) {
            pieces.push_back({f->first, f->second, false, 0});
            ++f;
        } else {
            pieces.push_back({t->first, t->second, true, weight(mBlock + t->first)});
            ++t;
        }
    }
    // A window over the pieces, widened until it spans `bytes`, then slid on; its heaviest piece
    // is kept at the front of a queue of falling weights.
    size_t bestBegin = 0, bestEnd = 0;
    uint64_t bestWeight = UINT64_MAX;
    std::deque<size_t> heaviest;
    size_t end = 0, span = 0;
    for (size_t begin = 0; begin < pieces.size(); ++begin) {
        while (end < pieces.size() && span < bytes) {
            // Lighter pieces before a heavier one can't be the maximum again: after weights 5, 3,
            // 4 the queue holds 5, 4.
            while (!heaviest.empty() && pieces[heaviest.back()].weight <= pieces[end].weight)
                heaviest.pop_back();
            heaviest.push_back(end);
            span += pieces[end++].size;
        }
        if (span < bytes) break;
        const uint64_t w = pieces[heaviest.front()].weight;
        // Strictly less, so the lowest address wins a tie.
        if (w < bestWeight) bestWeight = w, bestBegin = begin, bestEnd = end;
        span -= pieces[begin].size;
        if (!heaviest.empty() && heaviest.front() == begin) heaviest.pop_front();
    }
    std::vector<uint8_t*> out;
    for (size_t i = bestBegin; i < bestEnd; ++i)
        if (pieces[i].taken) out.push_back(mBlock + pieces[i].offset);
    return out;
}

// Each call continues where the last one stopped, so the cost can be spread out.
void BakeArena::Prefault(size_t bytes) {
    if (!mBlock) return;
    const size_t to = std::min(mCapacity, mTouched + bytes);
    // A byte of each page written with what it holds: a page may already hold a bake.
    for (size_t at = mTouched; at < to; at += kPage) {
        // Volatile keeps the compiler from dropping a write that changes nothing.
        volatile uint8_t* b = mBlock + at;
        *b = *b;
    }
    mTouched = to;
}

size_t BakeArena::largestFree() const {
    return mFreeBySize.empty() ? 0 : mFreeBySize.rbegin()->first;
}

} // namespace tavrine
