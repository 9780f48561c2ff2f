#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace tavrine {

// The behaviour of everything pooled in play (viruses, bullets, coins, buffs, explosions, the ship).
// Copies come from EntityManager and go back with Recycle(); they are never destroyed during play.
class EntityBase : public Component {
    TAVRINE_TYPE(EntityBase)

public:
    // Creation number: -1 until first handed out, then a fresh one on every creation.
    int64_t uid = -1;
    // Owned by the entity kinds: set in their reset, cleared when they die or are recycled.
    bool isAlive = false;
    // Where the entity sits in its type's registry list while handed out (-1 when not): the
    // registry's, so a recycle finds it without a search.
    int registrySlot = -1;

    // Hands the entity back to its pool; false when it was not handed out (recycling twice is
    // harmless). Kinds may extend it.
    virtual bool Recycle();
};

} // namespace tavrine
