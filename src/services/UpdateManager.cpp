/*
 * Ticks registered objects in registration order through a static list of raw pointers it doesn't
 * own, so an object must be removed before it dies.
 */
#include "services/UpdateManager.h"

#include "engine/core/ClassRegistration.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& UpdateManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<UpdateManager, Component>("Tavrine.UpdateManager", &Component::StaticType());
    return t;
}

void UpdateManager::Regist(IUpdate* update) {
    if (update && std::find(sUpdates.begin(), sUpdates.end(), update) == sUpdates.end())
        sUpdates.push_back(update);
}

void UpdateManager::Remove(IUpdate* update) {
    auto it = std::find(sUpdates.begin(), sUpdates.end(), update);
    if (it != sUpdates.end()) sUpdates.erase(it);
}

void UpdateManager::Tick() {
    // The size is read again each step, so an entry added during the walk is ticked in the same
    // walk.
    for (size_t i = 0; i < sUpdates.size(); ++i)
        sUpdates[i]->OnUpdate();
}

} // namespace tavrine
