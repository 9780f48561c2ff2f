#pragma once

#include "aircraft/AircraftServices.h"
#include "aircraft/BattleSpace.h"
#include "aircraft/ExplosionBullet.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "entities/ExplosionBase.h"

#include <string_view>

namespace tavrine {

// What the special weapons' bursts share: placed where the shot struck, sized to the blast, they
// play the burst frames over the first part of their life (the glow fades with them), start their
// sparks and sound once, and go back to their pool after liveTime.
template <class T> class ExplosionWeapon : public ExplosionBase<T> {
public:
    Image* icon = nullptr;
    Image* glow = nullptr;
    ParticleSystem* particle = nullptr;
    // Share of the life over which the frames play.
    float frameShare = 0.7f;

    static TypeInfo& AddWeaponFields(TypeInfo& type) {
        return ExplosionBase<T>::AddFields(type)
            .Reference("icon", &ExplosionWeapon<T>::icon)
            .Reference("glow", &ExplosionWeapon<T>::glow)
            .Reference("particle", &ExplosionWeapon<T>::particle)
            .Field("frameShare", &ExplosionWeapon<T>::frameShare);
    }

    // A blast of `diameter` UI units: the template is drawn for 100.
    void Reset(Vector2 pos, float diameter, std::string_view sound) {
        Place(pos, sound);
        const float s = diameter * 0.01f;
        this->rectTransform().localScale = {s, s, s};
    }
    // A burst at the template's own size.
    void Reset(Vector2 pos, std::string_view sound) { Place(pos, sound); }

protected:
    void OnEnable() override {
        ExplosionBase<T>::OnEnable();
        mAge = 0;
        mFrame = -1;
    }

    void Update() override {
        mAge += Time::deltaTime();
        const float life = this->liveTime > 0 ? this->liveTime : 1;
        const float t = mAge / (life * (frameShare > 0 ? frameShare : 1));
        if (glow) glow->color.a = mGlowAlpha * (1 - math::Clamp01(t));
        if (!icon) return;
        const int frame = static_cast<int>(t * ExplosionBullet::kFrameCount);
        if (frame >= ExplosionBullet::kFrameCount) {
            icon->color.a = 0;
            return;
        }
        if (frame == mFrame) return;
        mFrame = frame;
        icon->SetSprite(ExplosionBullet::Frame(frame));
        icon->color.a = 1;
    }

private:
    void Place(Vector2 pos, std::string_view sound) {
        BattleSpace::SetUIPos(this->rectTransform(), pos);
        this->isAlive = true;
        mAge = 0;
        mFrame = -1;
        if (glow) {
            if (mGlowAlpha < 0) mGlowAlpha = glow->color.a;
            glow->color.a = mGlowAlpha;
        }
        if (particle) particle->Play(true);
        AircraftServices::PlaySound(sound);
    }

    float mAge = 0;
    float mGlowAlpha = -1; // the template's, read once
    int mFrame = -1;
};

} // namespace tavrine
