/*
 * Shows the burst where the ship is lost. Reset places it, starts the pop and the particles and
 * rewinds the age; Update turns that age into one of the frames shared with ExplosionBullet and
 * hides the icon once they run out.
 */
#include "aircraft/ExplosionCrash.h"

#include "aircraft/BattleSpace.h"
#include "aircraft/ExplosionBullet.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"

namespace tavrine {

const TypeInfo& ExplosionCrash::StaticType() {
    static TypeInfo& t = AddFields(RegisterClass<ExplosionCrash, Component>("Tavrine.ExplosionCrash",
                                                                            &EntityBase::StaticType()))
                             .Reference("icon", &ExplosionCrash::icon)
                             .Reference("particle", &ExplosionCrash::particle);
    return t;
}

void ExplosionCrash::OnEnable() {
    ExplosionBase<ExplosionCrash>::OnEnable();
    mAge = 0;
    mFrame = -1;
}

void ExplosionCrash::Reset(Vector2 uiPos) {
    RectTransform& rt = rectTransform();
    // A scale tween left from an earlier use would fight the new pop.
    Tween::Kill(rt);
    BattleSpace::SetUIPos(rt, uiPos);
    rt.localScale = {0.3f, 0.3f, 0.3f};
    Tween::Scale(rt, 1.0f, 0.15f).SetEase(Ease::OutSine);
    isAlive = true;
    mAge = 0;
    // No frame has index -1, so the next Update sets a sprite and restores the alpha an earlier
    // run left at 0.
    mFrame = -1;
    if (particle) particle->Play(true);
}

void ExplosionCrash::Update() {
    if (!icon) return;
    mAge += Time::deltaTime();
    // The frames play over the first 60 % of the life; the sparks carry the rest.
    const float span = (liveTime > 0 ? liveTime : 1) * 0.6f;
    // With liveTime 1 the span is 0.6 s: age 0.25 gives frame 2, age 0.7 gives 7 and hides the
    // icon.
    const int frame = static_cast<int>(mAge / span * ExplosionBullet::kFrameCount);
    if (frame >= ExplosionBullet::kFrameCount) {
        icon->color.a = 0;
        return;
    }
    if (frame == mFrame) return;
    mFrame = frame;
    icon->SetSprite(ExplosionBullet::Frame(frame));
    icon->color.a = 1;
}

} // namespace tavrine
