/*
 * Holds the day's task progress and carries it, with the refresh time, to and from the saved JSON;
 * a reset starts from a map that already has one entry.
 */
#include "data/records/DailyTaskData.h"

namespace tavrine {

std::map<int32_t, int32_t> DailyTaskData::FreshTaskMap() {
    std::map<int32_t, int32_t> map;
    map.emplace(1, 1);
    return map;
}

// Leaves lastLogInTicks as it is, so a new refresh time has to be set separately.
void DailyTaskData::ResetMap() {
    taskMap = FreshTaskMap();
    recordMap.clear();
}

void DailyTaskData::Write(RecordJson& j) const {
    j["lastLogInTicks"] = lastLogInTicks;
    j["taskMap"] = IntMapJson(taskMap);
    j["recordMap"] = BoolMapJson(recordMap);
}

void DailyTaskData::Read(RecordReader& r) {
    r.Long("lastLogInTicks", lastLogInTicks);
    r.IntIntMap("taskMap", taskMap);
    r.IntBoolMap("recordMap", recordMap);
}

} // namespace tavrine
