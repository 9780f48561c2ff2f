#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

#include <memory>

namespace tavrine {

class Prefab;
class TypeInfo;

// One entity template that may be created, with the parent its copies are moved under.
struct PooledTemplate {
    std::shared_ptr<Prefab> prefab;
    // Parent for handed-out copies; may be empty (copies then stay where the pool keeps them).
    WeakRef<GameObject> root;
    // The exact type of the template's entity behaviour: the type it yields.
    const TypeInfo* type = nullptr;
};

} // namespace tavrine
