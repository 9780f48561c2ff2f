#include "engine/render/BakeArena.h"

#include <iterator>
#include <new>

namespace tavrine {

BakeArena::BakeArena(size_t capacity) : mCapacity(capacity / kAlign * kAlign) {
    Reset();
}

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

void BakeArena::RemoveFree(std::map<size_t, size_t>::iterator it) {
    mFreeBySize.erase({it->second, it->first});
    mFree.erase(it);
}

uint8_t* BakeArena::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > mCapacity) return nullptr;
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    auto fit = mFreeBySize.lower_bound({bytes, 0});
    if (fit == mFreeBySize.end()) return nullptr;
    if (!mBlock) {
        // Default-initialised: no page is touched until a bake writes to it.
        mRaw.reset(new (std::nothrow) uint8_t[mCapacity + kAlign]);
        if (!mRaw) return nullptr;
        const uintptr_t raw = reinterpret_cast<uintptr_t>(mRaw.get());
        mBlock = mRaw.get() + ((kAlign - raw % kAlign) % kAlign);
    }
    const auto [size, offset] = *fit;
    RemoveFree(mFree.find(offset));
    if (size > bytes) AddFree(offset + bytes, size - bytes);
    mTaken.emplace(offset, bytes);
    mUsed += bytes;
    return mBlock + offset;
}

void BakeArena::Free(uint8_t* p) {
    if (!p || !mBlock || p < mBlock || p >= mBlock + mCapacity) return;
    auto taken = mTaken.find(static_cast<size_t>(p - mBlock));
    if (taken == mTaken.end()) return;
    size_t offset = taken->first, size = taken->second;
    mTaken.erase(taken);
    mUsed -= size;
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

size_t BakeArena::largestFree() const {
    return mFreeBySize.empty() ? 0 : mFreeBySize.rbegin()->first;
}

} // namespace tavrine
