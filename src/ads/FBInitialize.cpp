/*
 * Registers a component type that adds no behaviour of its own to Component.
 */
#include "ads/FBInitialize.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& FBInitialize::StaticType() {
    static TypeInfo& t =
        RegisterClass<FBInitialize, Component>("Tavrine.FBInitialize", &Component::StaticType());
    return t;
}

} // namespace tavrine
