/*
 * Reads, checks and writes the unlocked skins and the one in use. Read adds to the list already
 * there and takes the stored ids unchecked, so Repair has to follow it.
 */
#include "data/records/SkinData.h"

#include "tables/TableSkin.h"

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

void SkinData::Repair(RecordRepair& r) {
    std::vector<int32_t> known;
    for (int32_t id : skins) {
        // Skin 1 passes even when the table lacks it, because the last step falls back on it.
        if (id == 1 || RecordRepair::Known<TableSkin>(id))
            known.push_back(id);
        else
            r.Note("the unlocked skin " + std::to_string(id) + " is not in the skin table; dropped");
    }
    skins = std::move(known);
    if (!Contains(curUsedSkin)) r.Replace("curUsedSkin", curUsedSkin, 1);
}

} // namespace tavrine
