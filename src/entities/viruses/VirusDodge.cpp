/*
 * Hands VirusTwinShapes the step table for its pictures, built on the first call and then shared
 * by every VirusDodge; all other behaviour is inherited.
 */
#include "entities/viruses/VirusDodge.h"

#include "engine/core/ClassRegistration.h"
#include "entities/viruses/VirusSpriteSteps.h"

namespace tavrine {

const TypeInfo& VirusDodge::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusDodge, Component>("Tavrine.VirusDodge", &VirusTwinShapes::StaticType());
    return t;
}

const VirusSpriteSteps& VirusDodge::shapeSteps() const {
    static const VirusSpriteSteps sSteps("virus_shape_circle");
    return sSteps;
}

} // namespace tavrine
