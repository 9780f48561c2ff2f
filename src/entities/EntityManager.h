#pragma once

#include "entities/EntityBase.h"
#include "entities/PooledTemplate.h"
#include "services/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

class Prefab;

// Creates entities by type from the pools, numbers them and keeps a registry of the live ones per
// exact type. Templates are the entity templates under `templateFolder` (read on first use), plus any
// added in code before that; each yields the exact type of its root's entity behaviour.
class EntityManager : public Singleton<EntityManager> {
    TAVRINE_TYPE(EntityManager)

public:
    // Every template that may be created, in the order they are searched and warmed.
    std::vector<PooledTemplate> pooledTemplates;
    // Resource folder of the entity templates; empty reads none.
    std::string templateFolder = "Prefabs/Entities";

    // A new T from its pool, or none (logged) when T has no template.
    template <class T> static T* Create() { return static_cast<T*>(Create(T::StaticType())); }
    // A new entity of exactly this type, or none (logged). Its kind's reset is the caller's next step.
    static EntityBase* Create(const TypeInfo& type);
    // By registered class name, full ("Tavrine.VirusBase") or short ("VirusBase"), as tables name them.
    static EntityBase* Create(std::string_view typeName);
    // True if the entity was handed out and is now back in its pool; false (nothing done) otherwise.
    static bool Recycle(EntityBase* entity);

    // A snapshot of the live entities of type T and its subtypes, in creation order per type, so the
    // caller may recycle while walking it. The second form reuses the caller's list.
    template <class T> static std::vector<T*> GetAll() {
        std::vector<T*> out;
        GetAll(out);
        return out;
    }
    template <class T> static void GetAll(std::vector<T*>& out);
    // Live entities of type T and its subtypes (Count<VirusBase>() counts every virus kind).
    template <class T> static int Count() { return Count(T::StaticType()); }
    template <class T, class Predicate> static int Count(Predicate&& predicate);
    static int Count(const TypeInfo& type);

    // Empties the registry and takes back every handed-out copy of every pool. The entities' own
    // Recycle() is not called, so no per-kind side effects run. Numbers keep counting.
    static void Clear();
    // Warms each template's pool with perSize copies, in template order.
    static void WarmPoolAll(int perSize);
    // Reads the template folder now (done once, on first need otherwise), so that a loading
    // sequence can read in one frame and warm in the next.
    static void ReadTemplates() { Instance()->EnsureTemplates(); }

    // Adds a template; false (logged) when its root has no entity behaviour.
    static bool AddTemplate(std::shared_ptr<Prefab> prefab, GameObject* root = nullptr);
    // Sets the parent for handed-out copies of the template that yields `type`.
    static void SetTemplateRoot(const TypeInfo& type, GameObject* root);
    // The last number given (0 before the first creation).
    static int64_t uidCounter() { return sUidCounter; }

private:
    // Recycled entities leave a hole (none) in place, so recycling costs nothing and the rest keep
    // their creation order; holes are squeezed out when they outnumber the live ones.
    struct TypeList {
        const TypeInfo* type;
        std::vector<EntityBase*> entities;
        int live = 0;
        void Squeeze();
    };

    void EnsureTemplates();
    const PooledTemplate* FindTemplate(const TypeInfo& type) const;
    TypeList* FindList(const TypeInfo& type);

    // In first-use order (not by address), so walks over several types read the same on every run.
    std::vector<TypeList> mInstanceDict;
    bool mTemplatesRead = false;
    static inline int64_t sUidCounter = 0;
};

template <class T> void EntityManager::GetAll(std::vector<T*>& out) {
    out.clear();
    for (const TypeList& list : Instance()->mInstanceDict)
        if (list.type->IsSubclassOf(T::StaticType()))
            for (EntityBase* e : list.entities)
                if (e) out.push_back(static_cast<T*>(e));
}

template <class T, class Predicate> int EntityManager::Count(Predicate&& predicate) {
    // By index, re-reading sizes: a predicate that recycles must not break the walk.
    int n = 0;
    auto& dict = Instance()->mInstanceDict;
    for (size_t i = 0; i < dict.size(); ++i)
        if (dict[i].type->IsSubclassOf(T::StaticType()))
            for (size_t j = 0; j < dict[i].entities.size(); ++j)
                if (EntityBase* e = dict[i].entities[j]; e && predicate(static_cast<T*>(e))) ++n;
    return n;
}

} // namespace tavrine
