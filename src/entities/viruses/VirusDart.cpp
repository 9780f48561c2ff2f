/*
 * Hands VirusTwinShapes the step table for its pictures, built on the first call and then shared
 * by every VirusDart; the rest is inherited.
 */
#include "entities/viruses/VirusDart.h"

#include "engine/core/ClassRegistration.h"
#include "entities/viruses/VirusSpriteSteps.h"

namespace tavrine {

const TypeInfo& VirusDart::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusDart, Component>("Tavrine.VirusDart", &VirusTwinShapes::StaticType());
    return t;
}

const VirusSpriteSteps& VirusDart::shapeSteps() const {
    static const VirusSpriteSteps sSteps("virus_shape_dart");
    return sSteps;
}

} // namespace tavrine
