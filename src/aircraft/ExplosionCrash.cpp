#include "aircraft/ExplosionCrash.h"

#include "aircraft/BattleSpace.h"
#include "aircraft/ExplosionBullet.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"

namespace tavrine {

const TypeInfo& ExplosionCrash::StaticType() {
    static TypeInfo& t = AddFields(RegisterClass<ExplosionCrash, Component>("Tavrine.ExplosionCrash",
                                                                            &EntityBase::StaticType()))
                             .Reference("icon", &ExplosionCrash::icon)
                             .Reference("particle", &ExplosionCrash::particle)
                             .Field("sparkTime", &ExplosionCrash::sparkTime);
    return t;
}

void ExplosionCrash::Awake() {
    mSparks.clear();
    if (!particle) return;
    for (int i = 0; i < particle->childCount(); ++i) {
        GameObject* child = particle->GetChild(i);
        mSparks.push_back(
            {&child->rectTransform(), child->GetComponent<Image>(), child->rectTransform().anchoredPosition});
    }
}

void ExplosionCrash::OnEnable() {
    ExplosionBase<ExplosionCrash>::OnEnable();
    mAge = 0;
    mFrame = -1;
}

void ExplosionCrash::Reset(Vector2 uiPos) {
    RectTransform& rt = rectTransform();
    Tween::Kill(rt);
    BattleSpace::SetUIPos(rt, uiPos);
    rt.localScale = {0.3f, 0.3f, 0.3f};
    Tween::Scale(rt, 1.0f, 0.15f).SetEase(Ease::OutSine);
    isAlive = true;
    mAge = 0;
    mFrame = -1;
    PlayParticle();
}

void ExplosionCrash::PlayParticle() {
    if (particle) particle->SetActive(true);
    for (Spark& s : mSparks) {
        Tween::Kill(*s.rect);
        s.rect->anchoredPosition = {};
        s.rect->localScale = {1, 1, 1};
        Tween::AnchorPos(*s.rect, s.home, sparkTime).SetEase(Ease::OutCubic);
        Tween::Scale(*s.rect, 0.2f, sparkTime).SetEase(Ease::InQuad);
        if (s.image) {
            Image* img = s.image;
            img->color.a = 1;
            Tween::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, sparkTime)
                .SetEase(Ease::InQuad)
                .SetTarget(static_cast<Component*>(img));
        }
    }
}

void ExplosionCrash::Update() {
    if (!icon) return;
    mAge += Time::deltaTime();
    const float life = liveTime > 0 ? liveTime : 1;
    int frame = static_cast<int>(mAge / (life * 0.6f) * ExplosionBullet::kFrameCount);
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
