/*
 * Measures how much CPU time each phase of a frame took and writes it as a CSV line. A frame calls
 * BeginFrame, then End after each phase, then EndFrame, with Mark in between to leave out work
 * that belongs to no phase. They share a single mark, so phases can't overlap or nest.
 */
#include "engine/core/FrameTimes.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cstring>
#include <ctime>

namespace tavrine {

int64_t FrameTimes::ThreadCpuNanos() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
        return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
#endif
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool FrameTimes::Open(const std::string& path) {
    Close();
    sFile = std::fopen(path.c_str(), "w");
    if (!sFile) {
        Log::Error("Couldn't write the frame times to " + path + ": " + std::strerror(errno));
        return false;
    }
    std::fputs("frame,update_ms,late_update_ms,draw_ms,total_ms,screen\n", sFile);
    return true;
}

void FrameTimes::Close() {
    if (sFile) std::fclose(sFile);
    sFile = nullptr;
}

void FrameTimes::BeginFrame() {
    if (!sFile) return;
    for (int64_t& p : sPhase) p = 0;
    sMark = ThreadCpuNanos();
}

void FrameTimes::Mark() {
    if (sFile) sMark = ThreadCpuNanos();
}

void FrameTimes::End(Phase phase) {
    if (!sFile) return;
    const int64_t now = ThreadCpuNanos();
    // Adds instead of assigning, so a phase ended twice in one frame sums both stretches: 2 ms and
    // 3 ms give 5 ms.
    sPhase[phase] += now - sMark;
    sMark = now;
}

void FrameTimes::EndFrame(int64_t frame) {
    if (!sFile) return;
    // Nanoseconds to milliseconds: 2500000 is written as 2.500. The total is the sum of the three
    // phases, so time skipped by Mark is not in it.
    const double u = sPhase[Update] / 1e6, l = sPhase[LateUpdate] / 1e6, d = sPhase[Draw] / 1e6;
    sScreen.clear();
    if (sDescriber) sDescriber(sScreen);
    // The text goes out unquoted as the last column, where a comma would add a column and a line
    // break would split the row.
    for (char& c : sScreen)
        if (c == ',' || c == '\n' || c == '\r') c = ' ';
    std::fprintf(sFile, "%lld,%.3f,%.3f,%.3f,%.3f,%s\n", static_cast<long long>(frame), u, l, d, u + l + d,
                 sScreen.c_str());
}

} // namespace tavrine
