#include "entities/viruses/VirusTypes.h"

#include "engine/particles/EffectTypes.h"
#include "entities/viruses/ExplosionVirus.h"
#include "entities/viruses/VirusAttach.h"
#include "entities/viruses/VirusBomb.h"
#include "entities/viruses/VirusCollider.h"
#include "entities/viruses/VirusDart.h"
#include "entities/viruses/VirusDodge.h"
#include "entities/viruses/VirusTrack.h"
#include "entities/viruses/VirusTriangle.h"
#include "entities/viruses/VirusVampire.h"

namespace tavrine {

void RegisterVirusTypes() {
    // The virus and explosion templates carry particle systems.
    RegisterEffectTypes();
    VirusBase::StaticType();
    VirusTwinShapes::StaticType();
    VirusAttach::StaticType();
    VirusBomb::StaticType();
    VirusCollider::StaticType();
    VirusDart::StaticType();
    VirusDodge::StaticType();
    VirusTrack::StaticType();
    VirusTriangle::StaticType();
    VirusVampire::StaticType();
    ExplosionVirus::StaticType();
}

} // namespace tavrine
