#include "tables/IntFloatDict.h"

namespace tavrine {

bool IntFloatDict::Add(int key, float value) {
    if (Find(key)) return false;
    mPairs.emplace_back(key, value);
    return true;
}

const float* IntFloatDict::Find(int key) const {
    // Dictionary columns hold a handful of buff ids; a walk beats hashing at that size.
    for (const auto& p : mPairs)
        if (p.first == key) return &p.second;
    return nullptr;
}

float IntFloatDict::Get(int key, float fallback) const {
    const float* v = Find(key);
    return v ? *v : fallback;
}

} // namespace tavrine
