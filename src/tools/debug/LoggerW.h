#pragma once

#include <mutex>
#include <string_view>

namespace tavrine {

// A logger the developer can switch off: lines reach the platform log only while it is open.
class LoggerW {
public:
    static LoggerW& Instance();
    static void Log(std::string_view message);
    static void Open();
    static void Close();
    static bool isOpen();

private:
    bool open = true;
    std::mutex mLock;
};

} // namespace tavrine
