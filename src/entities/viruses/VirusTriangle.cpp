/*
 * Registers the kind by name as a child of VirusBase and overrides no behaviour.
 */
#include "entities/viruses/VirusTriangle.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& VirusTriangle::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusTriangle, Component>("Tavrine.VirusTriangle", &VirusBase::StaticType());
    return t;
}

} // namespace tavrine
