/*
 * Registers the common base of pooled entities and passes its default Recycle on to EntityManager.
 */
#include "entities/EntityBase.h"

#include "engine/core/ClassRegistration.h"
#include "entities/EntityManager.h"

namespace tavrine {

const TypeInfo& EntityBase::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<EntityBase, Component>("Tavrine.EntityBase", &Component::StaticType())
                             .Field("isAlive", &EntityBase::isAlive);
        MemberInfo uid;
        uid.name = "uid";
        // The object arrives as a Component, so the void pointer is cast back to that type first
        // and only then down to EntityBase.
        uid.get = [](const void* o) {
            return nlohmann::json(static_cast<const EntityBase*>(static_cast<const Component*>(o))->uid);
        };
        return info.AddMember(std::move(uid)); // read-only: numbers are only given out by EntityManager
    }();
    return t;
}

bool EntityBase::Recycle() {
    return EntityManager::Recycle(this);
}

} // namespace tavrine
