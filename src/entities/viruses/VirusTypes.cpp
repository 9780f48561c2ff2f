/*
 * Makes the virus kinds known to the class registry by calling each one's StaticType() for its
 * side effect and ignoring the result. A kind such as VirusSpeed registers inside a function-local
 * static, so that happens on the first call and later calls only return the same TypeInfo. A new
 * kind needs its own line here to be sure of being found by name.
 */
#include "entities/viruses/VirusTypes.h"

#include "engine/particles/EffectTypes.h"
#include "entities/viruses/CureLine.h"
#include "entities/viruses/ExplosionVirus.h"
#include "entities/viruses/VirusAttach.h"
#include "entities/viruses/VirusBomb.h"
#include "entities/viruses/VirusCollider.h"
#include "entities/viruses/VirusCure.h"
#include "entities/viruses/VirusDart.h"
#include "entities/viruses/VirusDefense.h"
#include "entities/viruses/VirusDodge.h"
#include "entities/viruses/VirusExpand.h"
#include "entities/viruses/VirusRecover.h"
#include "entities/viruses/VirusSlower.h"
#include "entities/viruses/VirusSpeed.h"
#include "entities/viruses/VirusSwallow.h"
#include "entities/viruses/VirusTrack.h"
#include "entities/viruses/VirusTriangle.h"
#include "entities/viruses/VirusVampire.h"
#include "ui/Fade.h"

namespace tavrine {

void RegisterVirusTypes() {
    // The virus and explosion templates carry particle systems.
    RegisterEffectTypes();
    // The swelling kind's template carries a scale fade; the healer draws its links itself.
    FadeScale::StaticType();
    CureLine::StaticType();
    VirusBase::StaticType();
    // VirusSpeed, for one, asks for this type while registering, so a base is in place even if a
    // subclass comes first.
    VirusTwinShapes::StaticType();
    VirusAttach::StaticType();
    VirusBomb::StaticType();
    VirusCollider::StaticType();
    VirusCure::StaticType();
    VirusDart::StaticType();
    VirusDefense::StaticType();
    VirusDodge::StaticType();
    VirusExpand::StaticType();
    VirusRecover::StaticType();
    VirusSlower::StaticType();
    VirusSpeed::StaticType();
    VirusSwallow::StaticType();
    VirusTrack::StaticType();
    VirusTriangle::StaticType();
    VirusVampire::StaticType();
    ExplosionVirus::StaticType();
}

} // namespace tavrine
