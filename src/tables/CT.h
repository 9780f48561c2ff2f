#pragma once

#include <string>
#include <string_view>

#include "tables/TableConst.h"

namespace tavrine {

// The tuning constants in use: the TableConst row named by the saved constant group.
class CT {
public:
    // The current row. When the table has no such row the error is logged and an all-default row
    // comes back, so a broken table shows as wrong numbers rather than a crash.
    static const TableConst& table();
    // The constant group; the player data sets it from the saved record ("default" in a new one).
    static const std::string& constGroup();
    static void SetConstGroup(std::string_view group);
};

} // namespace tavrine
