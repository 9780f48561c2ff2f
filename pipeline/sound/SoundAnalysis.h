#pragma once

#include "WavFile.h"

namespace tavrine {

// What a sound file measures: enough to tell a clean effect or a seamless loop from a broken one.
struct SoundStats {
    double seconds = 0.0;
    int maxAbs = 0;         // largest sample magnitude, 0..32768
    double peakDb = -200.0; // dBFS of maxAbs
    double rmsDb = -200.0;
    int firstAbs = 0; // largest magnitude over the channels of the first frame
    int lastAbs = 0;  // and of the last
    // The step from the last frame to the first when the file loops, and the largest step between
    // neighbouring frames near that point: a click shows as a seam step far above its neighbours.
    int seamStep = 0;
    int seamNeighbourStep = 0;
};

SoundStats AnalyseSound(const WavData& wav);

// True when the loop point is no harder an edge than the signal around it.
bool IsSeamless(const SoundStats& stats);

} // namespace tavrine
