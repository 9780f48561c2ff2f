/*
 * Maps names to objects that data binders read by reflection. Awake registers the scene's entries,
 * and other code can add or remove sources later. Component sources are stored with a weak life
 * tag, which Get checks before giving out the raw pointer.
 */
#include "ui/DataBindManager.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& DataBindManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<DataBindManager, Component>("Tavrine.DataBindManager", &Component::StaticType());
    return t;
}

void DataBindManager::Awake() {
    for (const BindEntry& e : prepareBind)
        if (e.script) AddData(e.name, Reflected(e.script));
}

void DataBindManager::AddData(const std::string& name, Reflected data) {
    if (mDataDict.count(name)) return;
    Source s;
    s.data = data;
    // Other kinds of object are not tracked, so they must be removed here before they are
    // destroyed.
    if (data && data.type->IsSubclassOf(Component::StaticType())) {
        s.life = static_cast<Component*>(data.object)->lifeTag();
        s.scoped = true;
    }
    mDataDict.emplace(name, std::move(s));
}

void DataBindManager::RemoveData(std::string_view name) {
    auto it = mDataDict.find(name);
    if (it != mDataDict.end()) mDataDict.erase(it);
}

void DataBindManager::Clear() {
    mDataDict.clear();
}

Reflected DataBindManager::Get(std::string_view name) const {
    auto it = mDataDict.find(name);
    if (it == mDataDict.end()) return {};
    // The expired entry stays in the map, so its name is free again only after RemoveData or
    // Clear.
    if (it->second.scoped && it->second.life.expired()) return {};
    return it->second.data;
}

} // namespace tavrine
