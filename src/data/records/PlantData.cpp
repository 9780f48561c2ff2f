/*
 * Saves and loads the mining plants' state, with each plant's LevelData nested under its id. The
 * constructor fills in fresh plants first and Read lays the stored ones over them, so a plant the
 * save lacks keeps its starting state.
 */
#include "data/records/PlantData.h"

namespace tavrine {

PlantData::PlantData() : levelDatas(FreshLevelDatas()) {}

void PlantData::Write(RecordJson& j) const {
    j["ids"] = ids;
    RecordJson levels = RecordJson::object();
    // JSON object keys are texts, so ids are written as decimal text and Read parses them back.
    for (const auto& [id, data] : levelDatas)
        levels[std::to_string(id)] = data.ToJson();
    j["levelDatas"] = std::move(levels);
    j["carges"] = IntMapJson(carges);
    j["lastLogInTicks"] = lastLogInTicks;
}

void PlantData::Read(RecordReader& r) {
    r.IntArray("ids", ids);
    if (const RecordJson* stored = r.Object("levelDatas")) {
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            int32_t id;
            if (!RecordReader::ParseKey(it.key(), id) || !it.value().is_object()) {
                // A bad entry costs only that plant. The noted error also makes
                // LocalDataUtil::Load keep the stored text aside.
                r.NoteError("entry \"" + it.key() + "\" of \"levelDatas\" is not a plant's level data");
                continue;
            }
            // Start from the fresh entry so an array the text lacks is never left empty.
            auto existing = levelDatas.find(id);
            LevelData data = existing != levelDatas.end() ? existing->second : FreshLevelData(id);
            RecordReader inner(it.value());
            data.Read(inner);
            // The inner reader collects its own errors, which would be lost with it unless passed
            // on; the prefix tells which plant they belong to.
            for (const auto& e : inner.errors())
                r.NoteError("levelDatas." + it.key() + ": " + e);
            levelDatas[id] = std::move(data);
        }
    }
    r.IntIntMap("carges", carges);
    r.Long("lastLogInTicks", lastLogInTicks);
}

} // namespace tavrine
