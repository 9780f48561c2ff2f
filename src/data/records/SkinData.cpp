#include "data/records/SkinData.h"

#include <algorithm>

namespace tavrine {

bool SkinData::Contains(int32_t id) const {
    return std::find(skins.begin(), skins.end(), id) != skins.end();
}

void SkinData::Write(RecordJson& j) const {
    j["skins"] = skins;
    j["curUsedSkin"] = curUsedSkin;
}

void SkinData::Read(RecordReader& r) {
    std::vector<int32_t> stored;
    r.IntArray("skins", stored);
    for (int32_t id : stored)
        if (!Contains(id)) skins.push_back(id);
    r.Int("curUsedSkin", curUsedSkin);
}

} // namespace tavrine
