/*
 * Hands out entities by exact type and keeps track of the live ones. Create finds the type's
 * template, takes a copy from PoolManager, numbers it and appends it to the type's list; Recycle
 * takes it off the list and gives its object back to the pool. While an entity is handed out, its
 * registrySlot must equal its index in that list, and live must equal the number of filled
 * entries, because Recycle, Squeeze and Count rely on both.
 */
#include "entities/EntityManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "entities/PoolManager.h"

#include <algorithm>

namespace tavrine {

namespace {

// The type of the first entity behaviour on the template's root; none when it has none.
const TypeInfo* EntityTypeOf(const Prefab& prefab) {
    const auto& j = prefab.json();
    if (!j.contains("components") || !j["components"].is_array()) return nullptr;
    // Read from the template's JSON, so no copy has to be made to learn the type. Names the
    // registry does not know are passed over.
    for (const auto& c : j["components"]) {
        const TypeInfo* t = TypeRegistry::Resolve(c.value("type", std::string()));
        if (t && t->IsSubclassOf(EntityBase::StaticType())) return t;
    }
    return nullptr;
}

// The component of exactly `type` on the copy's root.
EntityBase* ExactEntity(const GameObject& copy, const TypeInfo& type) {
    // Type addresses are compared, so a component of a derived type does not match. The downcast
    // relies on Create having checked that type derives from EntityBase.
    for (const auto& c : copy.components())
        if (&c->GetType() == &type && !c->isDestroyed()) return static_cast<EntityBase*>(c.get());
    return nullptr;
}

} // namespace

const TypeInfo& EntityManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<EntityManager, Component>("Tavrine.EntityManager", &Component::StaticType())
            .Field("templateFolder", &EntityManager::templateFolder);
    return t;
}

void EntityManager::EnsureTemplates() {
    if (mTemplatesRead) return;
    // Set before the reading, so a call made meanwhile returns at once. The folder is read a
    // single time: changing templateFolder later has no effect, and a template that failed is not
    // tried again.
    mTemplatesRead = true;
    if (templateFolder.empty()) return;
    for (const std::string& path : Resources::List(templateFolder)) {
        std::shared_ptr<Prefab> prefab = Prefab::Load(path);
        if (!prefab) {
            Log::Error("Entity template " + path + " could not be loaded; its entities cannot be created");
            continue;
        }
        AddTemplate(prefab);
    }
}

// Does not read the folder itself, so templates added before the first read come earlier in the
// list and win over the folder's for the same type.
bool EntityManager::AddTemplate(std::shared_ptr<Prefab> prefab, GameObject* root) {
    if (!prefab) return false;
    const TypeInfo* type = EntityTypeOf(*prefab);
    if (!type) {
        Log::Error("Entity template " + prefab->source() + " has no entity behaviour on its root");
        return false;
    }
    EntityManager* m = Instance();
    // The pointer leads into pooledTemplates and must not be used after the push_back below, which
    // may move the elements.
    if (const PooledTemplate* other = m->FindTemplate(*type))
        Log::Warning("Entity template " + prefab->source() + " yields " + type->name() + " like " +
                     other->prefab->source() + ", which is used instead");
    m->pooledTemplates.push_back({std::move(prefab), root, type});
    return true;
}

// Changes the first match, the same one Create uses. Copies already handed out stay where they
// are.
void EntityManager::SetTemplateRoot(const TypeInfo& type, GameObject* root) {
    EntityManager* m = Instance();
    m->EnsureTemplates();
    for (PooledTemplate& t : m->pooledTemplates)
        if (t.type == &type) {
            t.root = root;
            return;
        }
    Log::Warning("No entity template yields " + type.name());
}

const PooledTemplate* EntityManager::FindTemplate(const TypeInfo& type) const {
    for (const PooledTemplate& t : pooledTemplates)
        if (t.type == &type) return &t;
    return nullptr;
}

// The pointer holds only until mInstanceDict grows.
EntityManager::TypeList* EntityManager::FindList(const TypeInfo& type) {
    for (TypeList& list : mInstanceDict)
        if (list.type == &type) return &list;
    return nullptr;
}

EntityBase* EntityManager::Create(std::string_view typeName) {
    if (const TypeInfo* type = TypeRegistry::Resolve(typeName)) return Create(*type);
    Log::Error("Create Entity Failed , " + std::string(typeName) + " is not Assignable To EntityBase");
    return nullptr;
}

EntityBase* EntityManager::Create(const TypeInfo& type) {
    if (!type.IsSubclassOf(EntityBase::StaticType())) {
        Log::Error("Create Entity Failed , " + type.name() + " is not Assignable To EntityBase");
        return nullptr;
    }
    EntityManager* m = Instance();
    m->EnsureTemplates();
    const PooledTemplate* found = m->FindTemplate(type);
    if (!found) {
        Log::Error("Create Entity Failed , " + type.name() + " is not pooled");
        return nullptr;
    }
    // A copy: the copy's OnEnable may create entities too, which may add templates.
    const PooledTemplate record = *found;
    // The copy is activated in here, so its OnEnable runs before it has its new uid, its parent
    // and its registry slot; GetAll and Count do not see it yet.
    GameObject* copy = PoolManager::SpawnObject(record.prefab);
    if (!copy) return nullptr;
    EntityBase* entity = ExactEntity(*copy, type);
    if (!entity) {
        Log::Error("Create Entity Failed , " + type.name() + " is missing on its template's copy");
        // Without this the copy would stay marked as in use in its pool.
        PoolManager::ReleaseObject(copy);
        return nullptr;
    }
    // The first entity gets 1. A reused copy gets a new number too, so a remembered uid shows
    // whether it is still the same creation.
    entity->uid = ++sUidCounter;
    // Only a change of parent resets the transform. A copy already under root keeps the one it
    // came back with.
    if (GameObject* root = record.root.get(); root && copy->parent() != root) {
        copy->SetParent(root);
        RectTransform& rt = copy->rectTransform();
        rt.localScale = {1, 1, 1};
        rt.SetLocalPosition({0, 0});
        rt.anchoredZ = 0;
        rt.localEulerAngles = {};
    }
    // Looked up after the spawn on purpose: an entity created in OnEnable may add a list and move
    // the others, which would leave an earlier pointer dangling.
    TypeList* list = m->FindList(type);
    if (!list) {
        m->mInstanceDict.push_back({&type, {}});
        list = &m->mInstanceDict.back();
    }
    // With 10 live entities the list is squeezed once it holds more than 84 entries. The 64 spares
    // short lists from frequent squeezing.
    if (list->entities.size() > static_cast<size_t>(2 * list->live + 64)) list->Squeeze();
    entity->registrySlot = static_cast<int>(list->entities.size());
    list->entities.push_back(entity);
    ++list->live;
    return entity;
}

void EntityManager::TypeList::Squeeze() {
    // Order is kept, and w never passes the entry being read, so working in place loses nothing:
    // A, none, B becomes A, B, and B's slot goes from 2 to 1.
    size_t w = 0;
    for (EntityBase* e : entities)
        if (e) {
            e->registrySlot = static_cast<int>(w);
            entities[w++] = e;
        }
    entities.resize(w);
}

bool EntityManager::Recycle(EntityBase* entity) {
    if (!entity) return false;
    TypeList* list = Instance()->FindList(entity->GetType());
    if (!list) return false;
    const int slot = entity->registrySlot;
    // The entry must hold this very entity; one already recycled has slot -1 and stops here.
    if (slot < 0 || static_cast<size_t>(slot) >= list->entities.size() ||
        list->entities[static_cast<size_t>(slot)] != entity)
        return false;
    // Taken off the registry before the release below, so if the copy's OnDisable recycles it
    // again, that call returns false.
    list->entities[static_cast<size_t>(slot)] = nullptr;
    entity->registrySlot = -1;
    --list->live;
    // Holes at the end go at once: recycling B from A, none, B leaves just A.
    while (!list->entities.empty() && !list->entities.back())
        list->entities.pop_back();
    PoolManager::ReleaseObject(entity->gameObject());
    return true;
}

int EntityManager::Count(const TypeInfo& type) {
    int n = 0;
    for (const TypeList& list : Instance()->mInstanceDict)
        if (list.type->IsSubclassOf(type)) n += list.live;
    return n;
}

void EntityManager::Clear() {
    // The lists keep their capacity: the next battle fills them again without allocating.
    for (TypeList& list : Instance()->mInstanceDict) {
        // The slots are cleared before ReleaseAll, so a Recycle called from a copy's OnDisable
        // finds nothing to do.
        for (EntityBase* e : list.entities)
            if (e) e->registrySlot = -1;
        list.entities.clear();
        list.live = 0;
    }
    PoolManager::ReleaseAll();
}

// Belongs before the first Create: a template that already has a pool is refused by WarmPool with
// an error and gets no more copies.
void EntityManager::WarmPoolAll(int perSize) {
    EntityManager* m = Instance();
    m->EnsureTemplates();
    // By index: warming runs no entity code, but the list is ours to keep safe regardless.
    for (size_t i = 0; i < m->pooledTemplates.size(); ++i)
        PoolManager::WarmPool(m->pooledTemplates[i].prefab, perSize);
}

} // namespace tavrine
