#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tavrine {

// The int -> float dictionary of a dictionary column. Enumeration follows insertion order, which is
// the order of the stored arrays, so weighted picks over it are the same on every run.
class IntFloatDict {
public:
    using value_type = std::pair<int, float>;

    // False (and nothing changes) when the key is already present.
    bool Add(int key, float value);
    const float* Find(int key) const;
    bool ContainsKey(int key) const { return Find(key) != nullptr; }
    float Get(int key, float fallback = 0.0f) const;

    size_t size() const { return mPairs.size(); }
    bool empty() const { return mPairs.empty(); }
    auto begin() const { return mPairs.begin(); }
    auto end() const { return mPairs.end(); }

    bool operator==(const IntFloatDict&) const = default;

private:
    std::vector<value_type> mPairs;
};

} // namespace tavrine
