/*
 * Applies the pending drag in mTargetDelta to the ship: Update limits its length by the current
 * speed, adds it to the UI position and clamps the result to the field left free by the banners.
 */
#include "aircraft/AircraftMovement.h"

#include "ads/Banner.h"
#include "aircraft/BattleSpace.h"
#include "battle/buffs/BuffProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrine {

const TypeInfo& AircraftMovement::StaticType() {
    static TypeInfo& t =
        RegisterClass<AircraftMovement, Component>("Tavrine.AircraftMovement", &Component::StaticType())
            .Field("baseMoveSpeed", &AircraftMovement::baseMoveSpeed)
            .Field("moveSpeedRatio", &AircraftMovement::moveSpeedRatio);
    return t;
}

Vector2 AircraftMovement::position() const {
    return BattleSpace::UIPos(rectTransform());
}

float AircraftMovement::CurrentSpeed() const {
    const float r = moveSpeedRatio * BuffProxy::EffectValueOrDefault(BuffProxy::kMoveLimitation, 1);
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(r), 1.0f), 8 * std::numeric_limits<float>::min());
    // A combined ratio of about 1 gives baseMoveSpeed; any other gives the ratio times 1000, so
    // 0.5 means 500 units per second.
    return std::fabs(1 - r) < tolerance ? baseMoveSpeed : r * 1000;
}

void AircraftMovement::Update() {
    if (mTargetDelta.sqrMagnitude() < 1e-10f) return;
    Vector2 step = mTargetDelta;
    // What exceeds the frame's limit is dropped, not carried over: at speed 500 and 0.02 seconds,
    // a drag of 30 moves the ship 10 in the same direction.
    mTargetDelta = {};
    const float maxStep = std::max(0.0f, CurrentSpeed() * Time::deltaTime());
    const float len = step.magnitude();
    if (len > maxStep) step = len > 0 ? step * (maxStep / len) : Vector2{};

    RectTransform& rt = rectTransform();
    Vector2 p = BattleSpace::UIPos(rt) + step;
    p.x = std::clamp(p.x, 0.0f, UISpace::width());
    // std::clamp needs its low bound not above its high one, so the upper bound is raised when
    // banners leave no room.
    p.y = std::clamp(p.y, FieldBottom(), std::max(FieldBottom(), FieldTop()));
    BattleSpace::SetUIPos(rt, p);
}

float AircraftMovement::FieldBottom() {
    const float banner = Banner::ShownInsets().bottom;
    return banner > 0 ? banner + kBannerClearance : 0;
}

float AircraftMovement::FieldTop() {
    const float banner = Banner::ShownInsets().top;
    return UISpace::height() - (banner > 0 ? banner + kBannerClearance : 0);
}

} // namespace tavrine
