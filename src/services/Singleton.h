#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"

namespace tavrine {

// A manager reached from anywhere. The first Instance() call finds the one live T in the loaded
// scenes, or makes one on a new object kept across scene loads. Duplicates break the pattern:
// all of them are destroyed and a fresh one is made.
template <class T> class Singleton : public Component {
public:
    static T* Instance() {
        if (T* t = sInstance.get(); t && !t->isDestroyed()) return t;
        std::vector<T*> found = SceneManager::FindObjectsOfType<T>();
        if (found.size() == 1) {
            sInstance = found[0];
            found[0]->gameObject()->SetName(T::StaticType().name());
            return found[0];
        }
        if (found.size() > 1) {
            Log::Error("Class " + T::StaticType().name() +
                       " exists multiple times in violation of singleton pattern. Destroying all copies");
            for (T* t : found)
                GameObject::Destroy(t->gameObject());
        }
        // Stored before Awake runs, so a T that asks for itself while waking finds itself.
        GameObject* go = GameObject::Create(T::StaticType().name());
        go->SetActive(false);
        T* made = go->template AddComponent<T>();
        sInstance = made;
        GameObject::DontDestroyOnLoad(go);
        go->SetActive(true);
        return made;
    }

    // The instance if one is stored or exactly one lives in the scenes; never makes one.
    static T* Existing() {
        if (T* t = sInstance.get(); t && !t->isDestroyed()) return t;
        std::vector<T*> found = SceneManager::FindObjectsOfType<T>();
        return found.size() == 1 ? Instance() : nullptr;
    }

    static void SetInstance(T* instance) { sInstance = instance; }
    // Whether an instance is stored, without finding or making one.
    static bool HasInstance() { return sInstance.get() != nullptr && !sInstance.get()->isDestroyed(); }

private:
    static inline WeakRef<T> sInstance;
};

} // namespace tavrine
