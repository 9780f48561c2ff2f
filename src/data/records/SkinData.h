#pragma once

#include "data/records/LocalData.h"
#include "data/records/RecordRepair.h"

#include <cstdint>
#include <vector>

namespace tavrine {

// Unlocked skins and the skin in use (which also selects the aircraft's upgrade levels).
class SkinData : public LocalData<SkinData> {
public:
    static constexpr const char* kKey = "Tavrine.SkinData";

    std::vector<int32_t> skins = {1}; // skin 1 is always unlocked
    int32_t curUsedSkin = 1;

    bool Contains(int32_t id) const;

    void Write(RecordJson& j) const;
    // The stored ids join skin 1; an id stored more than once counts once.
    void Read(RecordReader& r);
    // Ids the skin table does not know are dropped; the skin in use must be unlocked.
    void Repair(RecordRepair& r);
};

} // namespace tavrine
