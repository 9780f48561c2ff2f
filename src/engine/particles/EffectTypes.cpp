/*
 * Calls each StaticType only for its side effect: the first call registers the type.
 */
#include "engine/particles/EffectTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenManager.h"

namespace tavrine {

void RegisterEffectTypes() {
    AudioSource::StaticType();
    ParticleSystem::StaticType();
    TweenRunner::StaticType();
}

} // namespace tavrine
