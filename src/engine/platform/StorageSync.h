#pragma once

#include <cstdint>

namespace tavrine {

// Where the data folder's files outlive the program. On the desktop they are on the disk once
// written and nothing more is needed; in the browser the folder lives in memory and is copied to
// the browser's storage, so the platform installs a hook that has that done after each completed
// save (a write that the store reports as on the file, queued ones included when they land).
class StorageSync {
public:
    using Hook = void (*)();
    static void SetHook(Hook persist) { sHook = persist; }
    // A write to the data folder is complete.
    static void Changed() {
        ++sChanges;
        if (sHook) sHook();
    }
    // Completed writes so far.
    static uint64_t changes() { return sChanges; }

private:
    static inline Hook sHook = nullptr;
    static inline uint64_t sChanges = 0;
};

} // namespace tavrine
