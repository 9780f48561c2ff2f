/*
 * Pairs a column's two arrays into a dictionary once and returns that same object afterwards, so
 * later changes to the arrays have no effect on it.
 */
#include "tables/DictColumn.h"

#include <string>

#include "engine/core/Log.h"

namespace tavrine {

const IntFloatDict& DictColumn::Built(std::string_view table, std::string_view column) const {
    if (stored) return *stored;
    if (mBuilt) return *mBuilt;
    IntFloatDict dict;
    std::string where = std::string(table) + "." + std::string(column);
    if (keys.size() != values.size())
        Log::Error(where + ": " + std::to_string(keys.size()) + " keys but " + std::to_string(values.size()) +
                   " values; unpaired entries ignored");
    // With keys {1, 2, 1} and values {5, 6}, n is 2: the third key is never looked at.
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i)
        if (!dict.Add(keys[i], values[i]))
            Log::Error(where + ": key " + std::to_string(keys[i]) + " repeats; its first value is kept");
    mBuilt = std::move(dict);
    return *mBuilt;
}

} // namespace tavrine
