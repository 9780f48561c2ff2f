/*
 * Runs a drone that trails the ship and copies its firing state. Reset gives it a target and
 * places it, Update then steers it each frame, and ForceRecycle hands its movement to a tween that
 * ends in the pool. The alive flag decides whether Update or the tween moves it, and a null target
 * stops Update altogether.
 */
#include "aircraft/AircraftSupport.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/AircraftSkin.h"
#include "aircraft/BattleSpace.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace tavrine {

const TypeInfo& AircraftSupport::StaticType() {
    static TypeInfo& t =
        RegisterClass<AircraftSupport, Component>("Tavrine.AircraftSupport", &EntityBase::StaticType());
    return t;
}

void AircraftSupport::Awake() {
    skin = GetComponent<AircraftSkin>();
    if (!skin) skin = gameObject()->AddComponent<AircraftSkin>();
    mFire = GetComponent<AircraftFire>();
    if (!mFire) mFire = gameObject()->AddComponent<AircraftFire>();
    // The ship's gun drives the firing loop; two guns asking for it would only repeat each other.
    mFire->ownsFireSound = false;
}

void AircraftSupport::Reset(Aircraft* target_, float speed_, Vector2 offset_) {
    target = target_;
    speed = speed_;
    offset = {offset_.x, offset_.y, 0};
    isAlive = true;
    RectTransform& rt = rectTransform();
    // A fly-away left from an earlier use would drag the drone off and recycle it.
    Tween::Kill(rt);
    const float y = target ? BattleSpace::UIPos(target->rectTransform()).y : 0;
    BattleSpace::SetUIPos(rt, {0, y});
    rt.anchoredZ = 0;
}

void AircraftSupport::Update() {
    if (!target) return;
    // Comes before the alive check, so the drone still fires with the ship while flying away.
    if (mFire) mFire->SetFiring(target->firement && target->firement->IsFiring());
    if (!isAlive) return; // flying away: the tween moves it
    RectTransform& rt = rectTransform();
    const Vector2 me = BattleSpace::UIPos(rt);
    const Vector2 ship = BattleSpace::UIPos(target->rectTransform());
    const float d = offset.magnitude();
    // Only the offset's length counts. With the ship at (500, 300), the drone at (0, 300) and an
    // offset of (-200, 0), the goal is (300, 300).
    const Vector2 goal = ship + (me - ship).normalized() * d;
    // At 60 frames a second and a slow-down factor of 1, each frame closes about 13% of the gap.
    // The clamp stops a long frame from overshooting the goal.
    const float k = math::Clamp(Time::deltaTime() * 8 * GlobalData::slowDownFactor(), 0, 1);
    BattleSpace::SetUIPos(rt, Vector2::Lerp(me, goal, k));
}

void AircraftSupport::OnDisable() {
    Tween::Kill(rectTransform());
    target = nullptr;
}

void AircraftSupport::ForceRecycle() {
    // Ends the trailing in Update, which would otherwise fight the tween over the position.
    isAlive = false;
    RectTransform& rt = rectTransform();
    const Vector2 to = BattleSpace::UIToAnchored(rt, {UISpace::width() * 0.5f, -100});
    Tween::AnchorPos3D(rt, {to.x, to.y, 0}, 1).SetEase(Ease::InQuad).OnComplete([this] {
        target = nullptr;
        Recycle();
    });
}

} // namespace tavrine
