#include "data/records/BookData.h"

#include "data/records/RecordArrays.h"

namespace tavrine {

void BookData::Add(int32_t id, int32_t count) {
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

} // namespace tavrine
