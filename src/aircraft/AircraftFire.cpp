#include "aircraft/AircraftFire.h"

#include "aircraft/AircraftServices.h"
#include "aircraft/BattleSpace.h"
#include "aircraft/Bullet.h"
#include "battle/buffs/BuffProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/events/EventGameData.h"
#include "tables/CT.h"
#include "tables/TableConst.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavrine {

namespace {
// A designer table that asks for more bullets side by side than this has lost its units.
constexpr int kMaxBulletsPerVolley = 64;

// Nearest whole number, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
float RoundHalfEven(float v) {
    float r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v * 0.5f);
    return r;
}
} // namespace

const TypeInfo& AircraftFire::StaticType() {
    static TypeInfo& t =
        RegisterClass<AircraftFire, Component>("Tavrine.AircraftFire", &Component::StaticType())
            .Reference("fireTransform", &AircraftFire::fireTransform)
            .Field("ownsFireSound", &AircraftFire::ownsFireSound)
            .Property("IsFiring", &AircraftFire::IsFiring);
    return t;
}

AircraftFire::Volley AircraftFire::PlanVolley(float fireSpeed, float bulletSpeed, float vDist) {
    Volley v;
    if (!(fireSpeed > 0) || !std::isfinite(fireSpeed) || !(bulletSpeed > 0) || !std::isfinite(bulletSpeed))
        return v;
    // How many bullets would fly closer together than vDist if they left one by one.
    const float b = fireSpeed * std::max(vDist, 0.0f) / bulletSpeed;
    const float n = std::clamp(RoundHalfEven(b), 1.0f, static_cast<float>(kMaxBulletsPerVolley));
    v.bullets = static_cast<int>(n);
    v.speed = b > 1 ? vDist * fireSpeed / n : bulletSpeed;
    v.duration = n / fireSpeed;
    return v;
}

void AircraftFire::Awake() {
    if (!fireTransform)
        if (GameObject* child = gameObject()->Find("fireTransform")) fireTransform = &child->rectTransform();
    if (!fireTransform) Log::Error("fireTransform is null, please take care of this!");
    CheckFirePoints();
    EventBus::BindUntilDestroy<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::ChangeSkin) CheckFirePoints();
    });
}

void AircraftFire::CheckFirePoints() {
    firePoints.clear();
    if (!fireTransform) return;
    GameObject* root = fireTransform->gameObject();
    GameObject* set = root->Find(std::to_string(AircraftServices::CurUsedSkin() - 1));
    if (!set) {
        firePoints.push_back(fireTransform);
        return;
    }
    for (int i = 0; i < set->childCount(); ++i)
        firePoints.push_back(&set->GetChild(i)->rectTransform());
}

void AircraftFire::Update() {
    // The countdown is real frame time: a finger lifted for a while fires at once on the next press.
    mFireOnceCD = std::max(0.0f, mFireOnceCD - Time::deltaTime());
    if (!mIsFiring) {
        if (ownsFireSound) AircraftServices::StopFireMusic();
        return;
    }
    if (mFireOnceCD <= 0) {
        FireOnce();
        mFireOnceCD = mFireOnceDuration;
    }
    if (ownsFireSound) AircraftServices::PlayFireMusic("hit", 1, true);
}

void AircraftFire::FireOnce() {
    const AircraftServices::Figures f = AircraftServices::ReadGun();
    const BuffProxy* buffs = BuffProxy::Ins();
    const TableConst& c = CT::table();

    mFirePower = f.firePower * (buffs ? buffs->Effect_FirePower() : 1.0f);
    mFireSpeed = f.fireSpeed * (buffs ? buffs->Effect_FireSpeed() : 1.0f);
    // A constants row without a cap leaves the rate uncapped rather than silencing the gun.
    if (c.maxFireSpeed() > 0) mFireSpeed = std::min(mFireSpeed, c.maxFireSpeed());

    const Volley v = PlanVolley(mFireSpeed, f.bulletSpeed, c.bulletVDist());
    if (v.bullets <= 0) {
        // Nothing to fire with (no rate or no bullet speed): try again next frame.
        mFireOnceDuration = 0;
        return;
    }
    mFireOnceBullets = static_cast<float>(v.bullets);
    mFireOnceDuration = v.duration;

    const float hDist = c.bulletHDist();
    const float half = (mFireOnceBullets - 1) * 0.5f;
    for (int k = 0; k < v.bullets; ++k) {
        for (RectTransform* point : firePoints) {
            Bullet* bullet = Bullet::Create();
            if (!bullet) return; // no template: the entity manager has said so
            bullet->Reset(BattleSpace::UIPos(*point), hDist * (static_cast<float>(k) - half), mFirePower,
                          v.speed, {0, 1}, Bullet::kTagVirus);
        }
    }
}

} // namespace tavrine
