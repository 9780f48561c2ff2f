#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace tavrine {

// Where every analytics event goes: one JSON object per line, appended to "analytics.jsonl" in the data
// folder and flushed at once, so a crash loses nothing already reported. Any thread.
class AnalyticsSink {
public:
    // Adds "time" (Unix seconds) when the event has none. A failed write is logged once and dropped.
    static void Write(nlohmann::json event);
    // The file written to; the data folder's analytics.jsonl unless tests point it elsewhere.
    static std::filesystem::path path();
    static void SetPath(std::filesystem::path file);
    static int64_t UnixSeconds();
};

} // namespace tavrine
