/*
 * Sends log messages to stderr or to an installed sink. Info, Warning and Error go through Write,
 * which counts errors and picks the destination while holding one mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace tavrine {

namespace {
std::mutex sMutex;
Log::Sink sSink;
bool sInfoEnabled = true;
int sErrorCount = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // Adverts call back from worker threads, so the log is the one thing here that locks.
    std::lock_guard lock(sMutex);
    // Counted ahead of the sink check, so errors taken by a sink still show in errorCount.
    if (level == LogLevel::Error) ++sErrorCount;
    if (sSink) {
        // The mutex is held during this call and isn't recursive, so a sink must not log or call
        // SetSink itself.
        sSink(level, message);
        return;
    }
    // Tested after the sink, which therefore gets info lines even when they are disabled.
    if (level == LogLevel::Info && !sInfoEnabled) return;
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(sMutex);
    Sink old = std::move(sSink);
    sSink = std::move(sink);
    return old;
}

void Log::SetInfoEnabled(bool enabled) {
    sInfoEnabled = enabled;
}
bool Log::infoEnabled() {
    return sInfoEnabled;
}
int Log::errorCount() {
    return sErrorCount;
}

} // namespace tavrine
