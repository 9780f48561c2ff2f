#include "entities/viruses/VirusEffects.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace tavrine {

void PlayEffect(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    // Pooled effects wake only once, so every showing restarts its particles by hand.
    if (auto* ps = effect->GetComponentInChildren<ParticleSystem>()) {
        ps->Stop(true, true);
        ps->Play(true);
    }
}

void StopEffect(GameObject* effect) {
    if (effect) effect->SetActive(false);
}

} // namespace tavrine
