/*
 * Keeps one 64-bit Mersenne Twister that the Range overloads and Value draw from, so every draw
 * changes what later ones return.
 */
#include "engine/core/GameRandom.h"

namespace tavrine {

namespace {
std::mt19937_64 sEngine{20261223u};
}

void GameRandom::Seed(uint64_t seed) {
    sEngine.seed(seed);
}

float GameRandom::Range(float min, float max) {
    // Negated so that a NaN bound also gives min; nothing is drawn from the engine here.
    if (!(max > min)) return min;
    std::uniform_real_distribution<double> dist(min, max);
    float v = static_cast<float>(dist(sEngine));
    return v > max ? max : v;
}

int GameRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(sEngine);
}

float GameRandom::Value() {
    return Range(0.0f, 1.0f);
}

std::mt19937_64& GameRandom::engine() {
    return sEngine;
}

} // namespace tavrine
