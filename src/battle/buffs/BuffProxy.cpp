/*
 * Keeps the running buffs by id and answers which record supplies a named effect. AddBuff writes a
 * record, OnUpdate removes finished ones and rebuilds the effect list, and the effect lookups read
 * that list. Its entries point into the map, so erasing and rebuilding belong in the same update.
 */
#include "battle/buffs/BuffProxy.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "services/GameUtil.h"
#include "tables/LT.h"
#include "tables/TableBuff.h"

#include <string>

namespace tavrine {

void BuffProxy::AddBuff(int id) {
    const TableBuff* row = TableBuff::Get(id);
    if (!row) {
        Log::Error("AddBuff: no TableBuff row " + std::to_string(id));
        return;
    }
    // Creates the record or reuses the active one, so durations do not add up: a 6 second buff
    // taken at 10 and again at 14 ends at 20.
    BuffData& data = buffs[id];
    data.id = id;
    data.startTime = GameUtil::runningTime();
    data.table = row;
    data.name = LT::Get(row->nameID());
    data.mUiIcon = "ui_" + row->icon();
}

const BuffData* BuffProxy::GetBuff(int id) const {
    auto it = buffs.find(id);
    return it == buffs.end() ? nullptr : &it->second;
}

const BuffData* BuffProxy::GetBuff(std::string_view effect) const {
    for (const auto& [name, data] : mEffectValues)
        if (name == effect) return data;
    return nullptr;
}

float BuffProxy::GetEffectValue(std::string_view effect, float defaultVal) const {
    const BuffData* data = GetBuff(effect);
    // An effect's value is the first parameter of the row supplying it.
    return data ? data->param1() : defaultVal;
}

float BuffProxy::EffectValueOrDefault(std::string_view effect, float defaultVal) {
    const BuffProxy* proxy = Ins();
    return proxy ? proxy->GetEffectValue(effect, defaultVal) : defaultVal;
}

void BuffProxy::OnUpdate() {
    mExpired.clear();
    for (const auto& [id, data] : buffs) {
        float p = data.progress();
        // Ids are gathered first because erasing inside this loop would invalidate its iterator.
        if (p >= 1 || math::Approximately(p, 1)) mExpired.push_back(id);
    }
    for (int id : mExpired)
        buffs.erase(id);

    // Later records in map order overwrite earlier ones that share an effect.
    mEffectValues.clear();
    // The map iterates by ascending id, so if buffs 2 and 7 share an effect, 7 supplies it.
    for (const auto& [id, data] : buffs) {
        std::string_view name = data.effect();
        bool replaced = false;
        for (auto& entry : mEffectValues) {
            if (entry.first != name) continue;
            entry.second = &data;
            replaced = true;
            break;
        }
        if (!replaced) mEffectValues.emplace_back(name, &data);
    }
}

void BuffProxy::OnDestroy() {
    // Cleared before the map, whose records these entries point to.
    mEffectValues.clear();
    buffs.clear();
}

} // namespace tavrine
