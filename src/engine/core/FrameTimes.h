#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tavrine {

// The per-frame cost report: CPU time of the update, late-update and drawing phases of every frame,
// one CSV line per frame. CPU time of this thread, not wall time, so a loaded machine or the frame
// limiter's sleep does not show up as game cost. The last column says what was on screen, as the
// game describes it, so a slow frame can be told apart from its neighbours.
class FrameTimes {
public:
    // Writes a short description of what the frame showed (no commas or line breaks).
    using Describer = void (*)(std::string& out);
    enum Phase { Update, LateUpdate, Draw, PhaseCount };

    // Starts writing to `path`; false (and logged) when the file cannot be made.
    static bool Open(const std::string& path);
    static void Close();
    static bool enabled() { return sFile != nullptr; }

    // Marks the start of a frame; each End(phase) books the time since the previous mark.
    static void BeginFrame();
    static void End(Phase phase);
    // Restarts the phase clock without clearing the frame (time since the last End is not booked).
    static void Mark();
    // Writes the frame's line.
    static void EndFrame(int64_t frame);
    static void SetDescriber(Describer describer) { sDescriber = describer; }

    // This thread's CPU time in nanoseconds (a monotonic wall clock where the platform has none).
    static int64_t ThreadCpuNanos();

private:
    static inline std::FILE* sFile = nullptr;
    static inline int64_t sMark = 0;
    static inline int64_t sPhase[PhaseCount] = {};
    static inline Describer sDescriber = nullptr;
    static inline std::string sScreen; // reused: a frame's line allocates nothing once it has grown
};

} // namespace tavrine
