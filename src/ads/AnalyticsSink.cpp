/*
 * Appends JSON events, one per line, to a single file. Write stamps the event, resolves the target
 * through path(), then holds one process-wide mutex while it opens and writes the file. That mutex
 * also guards the path override that SetPath stores and path() reads.
 */
#include "ads/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <chrono>
#include <fstream>
#include <mutex>

namespace tavrine {

namespace {
std::mutex& Lock() {
    static std::mutex sLock;
    return sLock;
}
std::filesystem::path& Override() {
    static std::filesystem::path sPath;
    return sPath;
}
} // namespace

int64_t AnalyticsSink::UnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::filesystem::path AnalyticsSink::path() {
    std::lock_guard lock(Lock());
    return Override().empty() ? Platform::dataPath() / "analytics.jsonl" : Override();
}

void AnalyticsSink::SetPath(std::filesystem::path file) {
    std::lock_guard lock(Lock());
    Override() = std::move(file);
}

void AnalyticsSink::Write(nlohmann::json event) {
    if (!event.contains("time")) event["time"] = UnixSeconds();
    // The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw from
    // dump().
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Must come before the lock below: path() takes the same non-recursive mutex and would
    // deadlock.
    const std::filesystem::path file = path();
    std::lock_guard lock(Lock());
    static bool sReported = false;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (!out) {
        if (!sReported) Log::Error("Analytics: cannot write " + file.string() + "; events are dropped");
        sReported = true;
        return;
    }
    // A success re-arms the report, so each unbroken run of failures logs one error.
    sReported = false;
}

} // namespace tavrine
