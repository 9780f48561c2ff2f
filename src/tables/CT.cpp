/*
 * Finds the constants row anew on every call, so a changed group counts from the next read, and
 * falls back to one shared default row.
 */
#include "tables/CT.h"

#include "engine/core/Log.h"

namespace tavrine {

namespace {
std::string sConstGroup = "default";
bool sReportedMissing = false;
} // namespace

const TableConst& CT::table() {
    if (const TableConst* row = TableConst::Get(sConstGroup)) {
        sReportedMissing = false;
        return *row;
    }
    // Logs once per run of misses; a lookup that succeeds arms the message again.
    if (!sReportedMissing) {
        Log::Error("TableConst: no row \"" + sConstGroup + "\"; constants read as zero");
        sReportedMissing = true;
    }
    static const TableConst sDefaults{};
    return sDefaults;
}

const std::string& CT::constGroup() {
    return sConstGroup;
}
void CT::SetConstGroup(std::string_view group) {
    sConstGroup = group;
}

} // namespace tavrine
