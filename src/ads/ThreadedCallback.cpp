/*
 * Collects actions under a lock and runs them later as one batch.
 */
#include "ads/ThreadedCallback.h"

namespace tavrine {

void ThreadedCallback::AddCallback(std::function<void()> action) {
    std::lock_guard lock(lockObject);
    callbackQueue.push_back(std::move(action));
}

void ThreadedCallback::ImplementRewardCallBack() {
    {
        std::lock_guard lock(lockObject);
        if (callbackQueue.empty()) return;
        // The swap empties the queue in one step, so an action that adds another leaves it for the
        // next call.
        executedCallbacks.swap(callbackQueue);
    }
    for (auto& action : executedCallbacks)
        if (action) action();
    executedCallbacks.clear();
}

size_t ThreadedCallback::pendingCount() {
    std::lock_guard lock(lockObject);
    return callbackQueue.size();
}

} // namespace tavrine
