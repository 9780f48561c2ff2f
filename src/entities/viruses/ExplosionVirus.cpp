/*
 * Restarts a pooled explosion each time Reset is called. Awake gathers the particle bursts once;
 * Reset then places the object, grows it, plays one burst while stopping the others, and asks for
 * sound and vibration. Since the same object is used again, Reset first undoes what an earlier
 * life may have left: running tweens, a faded flash or another burst still playing.
 */
#include "entities/viruses/ExplosionVirus.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/render/Image.h"
#include "engine/render/UISpace.h"
#include "engine/tween/Tween.h"
#include "entities/viruses/VirusEffects.h"
#include "services/AudioManager.h"
#include "services/Vibrator.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tools/TimeUtil.h"

namespace tavrine {

namespace {
constexpr float kGrowDuration = 0.3f;
constexpr float kStartScale = 0.3f;
} // namespace

const TypeInfo& ExplosionVirus::StaticType() {
    static TypeInfo& t = AddFields(RegisterClass<ExplosionVirus, Component>("Tavrine.ExplosionVirus",
                                                                            &EntityBase::StaticType()))
                             .Reference("particlesRoot", &ExplosionVirus::particlesRoot);
    return t;
}

void ExplosionVirus::Awake() {
    particles.clear();
    // With no root the list stays empty, and Reset then skips the bursts but still grows, sounds
    // and vibrates.
    if (!particlesRoot) return;
    for (int i = 0; i < particlesRoot->childCount(); ++i)
        particles.push_back(particlesRoot->GetChild(i));
}

void ExplosionVirus::Reset(Vector2 uiPos, int, float scale) {
    rectTransform().SetPosition(UISpace::UIToWorld(uiPos));
    float s = scale * kStartScale;
    // A growth tween left from the last life would go on writing localScale and fight the new one,
    // so it is killed before the scale is set. For scale 2 the object starts at 0.6 and reaches 2
    // in 0.3 seconds.
    Tween::Kill(rectTransform());
    rectTransform().localScale = {s, s, s};
    Tween::Scale(rectTransform(), scale, kGrowDuration).SetEase(Ease::OutSine);
    isAlive = true;

    if (!particles.empty()) {
        int pick = GameRandom::Range(0, static_cast<int>(particles.size()));
        for (int i = 0; i < static_cast<int>(particles.size()); ++i) {
            if (i == pick) {
                GameObject* burst = particles[static_cast<size_t>(i)];
                PlayEffect(burst);
                // The flash fades out over the explosion's life while its sparks fly.
                if (auto* flash = burst->GetComponent<Image>()) {
                    // The fade below names flash as its target, which is what lets this call find
                    // and end the one from an earlier life.
                    Tween::Kill(flash);
                    // An earlier fade may have left the alpha at 0, and the new one starts from
                    // whatever the getter reads.
                    flash->color.a = 1;
                    Tween::To([flash] { return flash->color.a; }, [flash](float a) { flash->color.a = a; },
                              0.0f, liveTime)
                        .SetEase(Ease::InQuad)
                        .SetTarget(flash);
                }
            } else
                StopEffect(particles[static_cast<size_t>(i)]);
        }
    }

    const TableConst& ct = CT::table();
    if (TimeUtil::CheckInterval("ExplosionSfx", ct.explosionSfxInterval()))
        AudioManager::PlaySound("explosion");
    // The vibration option first, then the shared "Vibrate" interval.
    Vibrator::VibrateLimited(ct.vibrateDuration(), ct.vibrateInterval());
}

} // namespace tavrine
