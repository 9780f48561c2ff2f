/*
 * Keeps two id-indexed arrays of counters, where -1 in virusCount marks an id not met yet and
 * collectIndex counts up from 0. Changes stay in memory until the record is saved through Write;
 * on loading, Read fills the arrays and Repair then bounds them.
 */
#include "data/records/BookData.h"

#include "data/records/RecordArrays.h"

#include <limits>

namespace tavrine {

void BookData::Add(int32_t id, int32_t count) {
    // The -1 marker takes part in the sum: Add(id, 1) on an unmet id gives 0, which Exist takes as
    // met. A null from ElementGrow drops the change.
    if (int32_t* e = ElementGrow(virusCount, id, -1, "virusCount")) *e += count;
}

void BookData::Set(int32_t id, int32_t count) {
    if (int32_t* e = ElementGrow(virusCount, id, -1, "virusCount")) *e = count;
}

int32_t BookData::Get(int32_t id) const {
    return ElementOr(virusCount, id, -1);
}

void BookData::AddIndex(int32_t id, int32_t count) {
    if (int32_t* e = ElementGrow(collectIndex, id, 0, "collectIndex")) *e += count;
}

int32_t BookData::GetIndex(int32_t id) const {
    return ElementOr(collectIndex, id, 0);
}

void BookData::Write(RecordJson& j) const {
    j["virusCount"] = virusCount;
    j["collectIndex"] = collectIndex;
}

void BookData::Read(RecordReader& r) {
    r.IntArray("virusCount", virusCount);
    r.IntArray("collectIndex", collectIndex);
}

void BookData::Repair(RecordRepair& r) {
    // The upper bound is the type's own maximum, so only the lower one matters: -7 becomes -1.
    for (size_t i = 0; i < virusCount.size(); ++i)
        r.Clamp("virusCount[" + std::to_string(i) + "]", virusCount[i], -1,
                std::numeric_limits<int32_t>::max());
    for (size_t i = 0; i < collectIndex.size(); ++i)
        r.Clamp("collectIndex[" + std::to_string(i) + "]", collectIndex[i], 0,
                std::numeric_limits<int32_t>::max());
}

} // namespace tavrine
