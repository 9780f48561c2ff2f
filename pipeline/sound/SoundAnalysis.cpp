#include "SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavrine {

namespace {

// Frames either side of the loop point that the seam is compared with (about 3 ms).
constexpr size_t kSeamWindow = 128;

double ToDb(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

} // namespace

SoundStats AnalyseSound(const WavData& wav) {
    SoundStats st;
    const size_t frames = wav.frames();
    st.seconds = wav.seconds();
    if (frames == 0) return st;
    double sum = 0.0;
    for (int16_t s : wav.samples) {
        st.maxAbs = std::max(st.maxAbs, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    st.peakDb = ToDb(st.maxAbs / 32768.0);
    st.rmsDb = ToDb(std::sqrt(sum / wav.samples.size()) / 32768.0);
    const int ch = wav.channels;
    auto sample = [&](size_t frame, int c) { return static_cast<int>(wav.samples[frame * ch + c]); };
    for (int c = 0; c < ch; ++c) {
        st.firstAbs = std::max(st.firstAbs, std::abs(sample(0, c)));
        st.lastAbs = std::max(st.lastAbs, std::abs(sample(frames - 1, c)));
        st.seamStep = std::max(st.seamStep, std::abs(sample(0, c) - sample(frames - 1, c)));
    }
    const size_t window = std::min(kSeamWindow, frames / 2);
    for (size_t i = 0; i + 1 < window; ++i) {
        for (int c = 0; c < ch; ++c) {
            st.seamNeighbourStep = std::max(st.seamNeighbourStep, std::abs(sample(i + 1, c) - sample(i, c)));
            size_t e = frames - 1 - i;
            st.seamNeighbourStep = std::max(st.seamNeighbourStep, std::abs(sample(e, c) - sample(e - 1, c)));
        }
    }
    return st;
}

bool IsSeamless(const SoundStats& stats) {
    // A continuous signal may step a little further at the seam than just beside it; a click steps
    // many times further. The small floor keeps near-silence from failing on rounding.
    return stats.seamStep <= 2 * stats.seamNeighbourStep + 8;
}

} // namespace tavrine
