/*
 * Supplies the sprite names that VirusTwinShapes puts on the shape images at a colour change; one
 * set, built on first use, serves every copy.
 */
#include "entities/viruses/VirusTrack.h"

#include "engine/core/ClassRegistration.h"
#include "entities/viruses/VirusSpriteSteps.h"

namespace tavrine {

const TypeInfo& VirusTrack::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusTrack, Component>("Tavrine.VirusTrack", &VirusTwinShapes::StaticType());
    return t;
}

const VirusSpriteSteps& VirusTrack::shapeSteps() const {
    static const VirusSpriteSteps sSteps("virus_shape_collider");
    return sSteps;
}

} // namespace tavrine
