#pragma once

#include "engine/core/WeakRef.h"
#include "entities/ObjectPool.h"
#include "services/Singleton.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace tavrine {

class Prefab;

// Keeps one pool of inactive copies per template, hands copies out (active) and takes them back
// (inactive). Copies are made under a hidden inactive object, so nothing on them wakes until the first
// time one is handed out; they then live under `root`, or under the pool manager's own object.
class PoolManager : public Singleton<PoolManager> {
    TAVRINE_TYPE(PoolManager)

public:
    using Pool = ObjectPool<GameObject*>;

    // Print each pool's use after changes, once per frame.
    bool logStatus = false;
    // Parent for newly made copies; may be empty.
    WeakRef<GameObject> root;

    // Creates the template's pool with `size` copies; false (and an error) if it already has one.
    static bool WarmPool(const std::shared_ptr<Prefab>& prefab, int size);
    // An active copy of the template (a pool of one is made on first use); none if no copy could be made.
    static GameObject* SpawnObject(const std::shared_ptr<Prefab>& prefab);
    // Deactivates the copy and frees its slot; a copy no pool has handed out is only deactivated.
    static void ReleaseObject(GameObject* copy);
    // Takes back every handed-out copy of every pool.
    static void ReleaseAll();
    // The template's pool; none before it was warmed or spawned from.
    static const Pool* FindPool(const Prefab* prefab);

protected:
    void Update() override;

private:
    struct PoolEntry {
        std::shared_ptr<Prefab> prefab;
        std::unique_ptr<Pool> pool;
    };

    Pool* DoWarm(const std::shared_ptr<Prefab>& prefab, int size);
    GameObject* InstantiateTemplate(const Prefab& prefab, size_t poolIndex);
    GameObject* Staging();

    std::vector<PoolEntry> mPools; // in creation order, so release-all and the status read the same each run
    std::unordered_map<const Prefab*, size_t> mTemplateLookup;
    // Every copy ever made and its pool (index into mPools). Whether it is handed out is its pool's business.
    std::unordered_map<const GameObject*, size_t> mInstanceLookup;
    std::vector<GameObject*> mTempClearList;
    WeakRef<GameObject> mStaging;
    bool mDirty = false;
};

} // namespace tavrine
