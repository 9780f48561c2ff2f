/*
 * Hands out raw pointers to a scene's roots while the scene keeps ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace tavrine {

// Defined here because deleting the roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
    return index >= 0 && index < rootCount() ? mRoots[index].get() : nullptr;
}

// Returns a separate list, so a caller can walk it while roots are added or removed.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(mRoots.size());
    for (const auto& r : mRoots)
        out.push_back(r.get());
    return out;
}

} // namespace tavrine
