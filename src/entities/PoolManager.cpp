/*
 * Keeps one pool per template, found by the Prefab's address, and switches copies on and off as
 * they go out and come back. The two lookups lead from a template and from a copy to an index in
 * mPools, so pools may be appended but not removed or reordered. SpawnObject makes a missing pool
 * on demand, and ReleaseObject finds the right one from the copy alone.
 */
#include "entities/PoolManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"

namespace tavrine {

namespace {
std::string TemplateName(const Prefab& prefab) {
    const auto& j = prefab.json();
    return j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                        : prefab.source();
}
} // namespace

const TypeInfo& PoolManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<PoolManager, Component>("Tavrine.PoolManager", &Component::StaticType())
            .Field("logStatus", &PoolManager::logStatus);
    return t;
}

GameObject* PoolManager::Staging() {
    // Made on first use, and again if the earlier one is gone.
    if (GameObject* s = mStaging.get()) return s;
    GameObject* s = GameObject::Create("Staging", gameObject());
    s->SetActive(false);
    mStaging = s;
    return s;
}

GameObject* PoolManager::InstantiateTemplate(const Prefab& prefab, size_t poolIndex) {
    GameObject* copy = prefab.Instantiate(Staging());
    if (!copy) return nullptr; // the template's loader logged what was wrong
    // Switched off while still under the inactive staging object; moved out first, it could become
    // active under its new parent.
    copy->SetActive(false);
    GameObject* parent = root.get();
    copy->SetParent(parent ? parent : gameObject());
    mInstanceLookup[copy] = poolIndex;
    return copy;
}

PoolManager::Pool* PoolManager::DoWarm(const std::shared_ptr<Prefab>& prefab, int size) {
    // The pool's constructor already makes copies, and they record this index before the pool is
    // in mPools. No other pool may be added in between: with two pools present, the copies record
    // 2 and the push_back must land there.
    const size_t index = mPools.size();
    Prefab* raw = prefab.get();
    auto pool =
        std::make_unique<Pool>([this, raw, index]() { return InstantiateTemplate(*raw, index); }, size);
    Pool* made = pool.get();
    mPools.push_back({prefab, std::move(pool)});
    mTemplateLookup[raw] = index;
    mDirty = true;
    return made;
}

// True means the pool was set up, not that every copy could be made. A size of 0 is allowed; the
// pool then grows as copies are asked for.
bool PoolManager::WarmPool(const std::shared_ptr<Prefab>& prefab, int size) {
    if (!prefab) return false;
    PoolManager* pm = Instance();
    if (pm->mTemplateLookup.count(prefab.get())) {
        // A second warm-up is a set-up mistake; the existing pool is kept as it is.
        Log::Error("Pool for prefab " + TemplateName(*prefab) + " has already been created");
        return false;
    }
    pm->DoWarm(prefab, size);
    return true;
}

GameObject* PoolManager::SpawnObject(const std::shared_ptr<Prefab>& prefab) {
    if (!prefab) return nullptr;
    PoolManager* pm = Instance();
    auto it = pm->mTemplateLookup.find(prefab.get());
    Pool* pool = it != pm->mTemplateLookup.end() ? pm->mPools[it->second].pool.get() : pm->DoWarm(prefab, 1);
    GameObject* copy = pool->GetItem();
    if (!copy) {
        Log::Error("Pool for prefab " + TemplateName(*prefab) + " could not make a copy");
        return nullptr;
    }
    // The slot is already marked as in use, so a spawn made from this copy's OnEnable cannot get
    // the same copy.
    copy->SetActive(true);
    pm->mDirty = true;
    return copy;
}

void PoolManager::ReleaseObject(GameObject* copy) {
    if (!copy) return;
    // Switched off while its slot is still in use, so a spawn made from its OnDisable gets another
    // copy. An object of no pool is switched off as well, before the warning.
    copy->SetActive(false);
    PoolManager* pm = Instance();
    auto it = pm->mInstanceLookup.find(copy);
    Pool* pool = it != pm->mInstanceLookup.end() ? pm->mPools[it->second].pool.get() : nullptr;
    if (!pool || !pool->IsUsed(copy)) {
        Log::Warning("No pool contains the object: " + copy->name());
        return;
    }
    pool->ReleaseItem(copy);
    pm->mDirty = true;
}

void PoolManager::ReleaseAll() {
    PoolManager* pm = Instance();
    // Gathered first: deactivating a copy runs its OnDisable, which may spawn or release others.
    pm->mTempClearList.clear();
    for (const PoolEntry& entry : pm->mPools)
        for (const auto& c : entry.pool->list())
            if (c->Used && c->alive()) pm->mTempClearList.push_back(c->item);
    // The size is read again on each step: a nested ReleaseAll empties this shared list, and the
    // walk then ends. Copies spawned during the walk are not in the list and stay out.
    for (size_t i = 0; i < pm->mTempClearList.size(); ++i) {
        GameObject* copy = pm->mTempClearList[i];
        // One released earlier in this walk (by another copy's OnDisable) is not released twice.
        auto it = pm->mInstanceLookup.find(copy);
        // Until IsUsed has confirmed that the copy still lives, its pointer serves only as a key,
        // as an earlier OnDisable may have destroyed it.
        if (it != pm->mInstanceLookup.end() && pm->mPools[it->second].pool->IsUsed(copy)) ReleaseObject(copy);
    }
    pm->mTempClearList.clear();
}

// Makes no pool; null means the template has not been warmed or spawned yet.
const PoolManager::Pool* PoolManager::FindPool(const Prefab* prefab) {
    PoolManager* pm = Instance();
    auto it = pm->mTemplateLookup.find(prefab);
    return it == pm->mTemplateLookup.end() ? nullptr : pm->mPools[it->second].pool.get();
}

void PoolManager::Update() {
    // With logging off mDirty stays set, so switching it on later reports the changes made
    // meanwhile.
    if (!logStatus || !mDirty) return;
    for (const PoolEntry& entry : mPools)
        Log::Info(TemplateName(*entry.prefab) + ": " + std::to_string(entry.pool->CountUsedItems()) +
                  " in use, " + std::to_string(entry.pool->Count()) + " total");
    mDirty = false;
}

} // namespace tavrine
