/*
 * Registers the common root type of the game's states, itself without a parent.
 */
#include "app/states/StateBase.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& StateBase::StaticType() {
    static TypeInfo& t = TypeRegistry::Register("Tavrine.StateBase", nullptr);
    return t;
}

} // namespace tavrine
