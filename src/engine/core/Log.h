#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavrine {

enum class LogLevel { Info, Warning, Error };

// The platform log. Messages go to stderr as "[info] ...", "[warning] ...", "[error] ...".
// Tests install a sink to read what was logged; a sink sees every message before stderr.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores plain stderr.
    static Sink SetSink(Sink sink);
    // Info lines are written only when enabled (warnings and errors always are).
    static void SetInfoEnabled(bool enabled);
    static bool infoEnabled();
    // Errors logged since start (the end-to-end runs report it).
    static int errorCount();
};

} // namespace tavrine
