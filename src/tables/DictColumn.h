#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tables/IntFloatDict.h"

namespace tavrine {

// A dictionary column as the file stores it: a key array and a value array, plus the dictionary
// member itself, which our files leave null. The dictionary is built from the arrays on first read
// and kept; a dictionary the file does carry is used as it stands.
class DictColumn {
public:
    std::vector<int> keys;
    std::vector<float> values;
    std::optional<IntFloatDict> stored;

    // Builds on first use. A repeated key or arrays of different lengths are logged, naming the
    // table and column; the first value of a key wins and unpaired entries are dropped.
    const IntFloatDict& Built(std::string_view table, std::string_view column) const;

    bool operator==(const DictColumn& o) const {
        return keys == o.keys && values == o.values && stored == o.stored;
    }

private:
    mutable std::optional<IntFloatDict> mBuilt;
};

} // namespace tavrine
