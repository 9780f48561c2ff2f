#pragma once

#include <filesystem>
#include <string>

namespace tavrine {

// Holds the data folder for one running copy of the game. Two copies on one folder would each
// claim the daily rewards and write over the other's records, so the second one must not start.
// The lock is an advisory lock on a file in the folder, held until the process ends (the system
// lets go of it when the process dies, so a crash never leaves the folder locked).
class DataFolderLock {
public:
    static constexpr const char* kFileName = "tavrine.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result { Held, HeldElsewhere, Failed };
    // Takes the lock on folder (creating both when missing). Failed means the lock file could not be
    // made (a read-only folder): the game then runs, and the store says why nothing is saved.
    Result Acquire(const std::filesystem::path& folder);
    bool held() const { return mFd >= 0; }
    // What went wrong, for the log.
    const std::string& error() const { return mError; }
    // Says that the game is already running: in the log, and in a message box when windowed.
    void ReportHeldElsewhere(bool windowed) const;

private:
    int mFd = -1;
    std::string mError;
};

} // namespace tavrine
