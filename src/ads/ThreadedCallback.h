#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tavrine {

// Hands advert callbacks from the SDK's threads to the main thread.
class ThreadedCallback {
public:
    // Any thread.
    static void AddCallback(std::function<void()> action);
    // Main thread, once per frame: runs what was queued, in order, outside the lock.
    static void ImplementRewardCallBack();
    static size_t pendingCount();

private:
    static inline std::mutex lockObject;
    static inline std::vector<std::function<void()>> callbackQueue;
    static inline std::vector<std::function<void()>> executedCallbacks;
};

} // namespace tavrine
