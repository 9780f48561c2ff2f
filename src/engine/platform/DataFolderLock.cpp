/*
 * Guards the data folder with a non-blocking exclusive flock on a file inside it. Acquire opens
 * the file, tries the lock and keeps the descriptor, which the destructor closes to let go. When
 * another process has the lock, the text Acquire stores is what ReportHeldElsewhere later logs.
 */
#include "engine/platform/DataFolderLock.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tavrine {

DataFolderLock::~DataFolderLock() {
    if (mFd >= 0) ::close(mFd);
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error is ignored here because a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // Read-only is enough for flock, so a lock file left by another user still locks.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        mError = "cannot open " + file.string() + ": " + std::strerror(errno);
        Log::Warning("The data folder cannot be locked (" + mError + "); running without the lock");
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int err = errno;
        ::close(fd);
        // With LOCK_NB, EWOULDBLOCK means someone else has the lock; other errors mean that
        // locking itself failed.
        if (err == EWOULDBLOCK) {
            mError = "another copy of the game is running on " + folder.string();
            return Result::HeldElsewhere;
        }
        mError = "cannot lock " + file.string() + ": " + std::strerror(err);
        Log::Warning("The data folder cannot be locked (" + mError + "); running without the lock");
        return Result::Failed;
    }
    // An earlier lock is dropped only once the new one is held, so a failed call leaves it in
    // place.
    if (mFd >= 0) ::close(mFd);
    mFd = fd;
    return Result::Held;
}

void DataFolderLock::ReportHeldElsewhere(bool windowed) const {
    Log::Error("Tavrine is already running (" + mError + "); this copy exits and writes nothing");
    // The game's texts are not loaded yet; the notice speaks the player's language by itself.
    if (!windowed) return;
    const SystemLanguage language = Platform::systemLanguage();
    const bool chinese =
        language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional;
    // SDL allows this call before SDL_Init; it blocks until the player closes the box.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tavrine",
                             chinese ? "游戏已在运行，请切换到已打开的游戏窗口。"
                                     : "Tavrine is already running. Switch to the open game window.",
                             nullptr);
}

} // namespace tavrine
