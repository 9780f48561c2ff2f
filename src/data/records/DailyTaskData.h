#pragma once

#include "data/records/LocalData.h"
#include "data/records/RecordRepair.h"

#include <cstdint>
#include <map>

namespace tavrine {

// The day's task progress and collected task rewards.
class DailyTaskData : public LocalData<DailyTaskData> {
public:
    static constexpr const char* kKey = "Tavrine.DailyTaskData";

    int64_t lastLogInTicks = 0;                          // midnight of the last daily refresh
    std::map<int32_t, int32_t> taskMap = FreshTaskMap(); // progress per task id; logging in counts
    std::map<int32_t, bool> recordMap;                   // task ids whose reward was taken

    void ResetMap();
    static std::map<int32_t, int32_t> FreshTaskMap();

    void Write(RecordJson& j) const;
    void Read(RecordReader& r);
    void Repair(RecordRepair& r) { r.Date("lastLogInTicks", lastLogInTicks); }
};

} // namespace tavrine
