/*
 * Gives the fanged kind its own part sprites; the name set is a function-local static, so copies
 * share it and colour changes build no strings.
 */
#include "entities/viruses/VirusVampire.h"

#include "engine/core/ClassRegistration.h"
#include "entities/viruses/VirusSpriteSteps.h"

namespace tavrine {

const TypeInfo& VirusVampire::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusVampire, Component>("Tavrine.VirusVampire", &VirusTwinShapes::StaticType());
    return t;
}

const VirusSpriteSteps& VirusVampire::shapeSteps() const {
    static const VirusSpriteSteps sSteps("virus_shape_vampire");
    return sSteps;
}

} // namespace tavrine
