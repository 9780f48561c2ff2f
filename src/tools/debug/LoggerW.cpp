/*
 * Filters log lines through one shared flag, which is read and written under the singleton's mutex
 * so that threads can log while another switches it.
 */
#include "tools/debug/LoggerW.h"

#include "engine/core/Log.h"

namespace tavrine {

LoggerW& LoggerW::Instance() {
    static LoggerW sIns; // made on first use; thread-safe since C++11
    return sIns;
}

void LoggerW::Log(std::string_view message) {
    LoggerW& w = Instance();
    // Held during the write too, so no Log call is still writing once Close returns.
    std::lock_guard lock(w.mLock);
    if (w.open) tavrine::Log::Info(message);
}

void LoggerW::Open() {
    std::lock_guard lock(Instance().mLock);
    Instance().open = true;
}

void LoggerW::Close() {
    std::lock_guard lock(Instance().mLock);
    Instance().open = false;
}

bool LoggerW::isOpen() {
    std::lock_guard lock(Instance().mLock);
    return Instance().open;
}

} // namespace tavrine
