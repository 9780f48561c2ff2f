#pragma once

#include <cstdint>
#include <random>

namespace tavrine {

// The one generator behind all game randomness, so a run with --seed replays exactly.
class GameRandom {
public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); gives min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [0, 1].
    static float Value();
    static std::mt19937_64& engine();
};

} // namespace tavrine
