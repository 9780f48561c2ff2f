/*
 * Keeps touch events in a ring buffer: mHead marks the oldest item, mCount says how many are
 * queued, and the write slot is derived from both. Enqueue writes behind the newest item, Dequeue
 * advances the head.
 */
#include "services/InputManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"

namespace tavrine {

const TypeInfo& InputManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<InputManager, Component>("Tavrine.InputManager", &Component::StaticType());
    return t;
}

void InputManager::Enqueue(const InputData& inputData) {
    const int capacity = static_cast<int>(mInputStack.size());
    if (mCount == capacity) {
        // Full: unroll into a buffer twice the size, oldest first.
        std::vector<InputData> grown(static_cast<size_t>(capacity * 2));
        for (int i = 0; i < mCount; ++i)
            grown[static_cast<size_t>(i)] = mInputStack[static_cast<size_t>((mHead + i) % capacity)];
        mInputStack.swap(grown);
        mHead = 0;
    }
    // Wraps past the end: with 16 slots, head 14 and count 3, the item lands in slot 17 % 16 = 1.
    mInputStack[static_cast<size_t>((mHead + mCount) % static_cast<int>(mInputStack.size()))] = inputData;
    ++mCount;
}

InputData InputManager::Dequeue() {
    if (mCount == 0) {
        Log::Warning("InputManager: Dequeue on an empty queue");
        return {};
    }
    InputData d = mInputStack[static_cast<size_t>(mHead)];
    mHead = (mHead + 1) % static_cast<int>(mInputStack.size());
    --mCount;
    return d;
}

InputData InputManager::Peek() const {
    if (mCount == 0) return {};
    return mInputStack[static_cast<size_t>(mHead)];
}

void InputManager::Clear() {
    // Resetting the indices is enough; the buffer keeps its grown size.
    mHead = 0;
    mCount = 0;
}

} // namespace tavrine
