/*
 * Moves a pick-up around the field, turns it back at the edges and recycles it when its stay runs
 * out. Reset prepares it for use, then Update works in UI coordinates and writes the result back
 * as a world position. The flicker flag, the icon's tween and its alpha change together through
 * StartFlicker and StopFlicker.
 */
#include "battle/buffs/Buff.h"

#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/UISpace.h"
#include "engine/tween/Tween.h"
#include "entities/EntityManager.h"
#include "services/GameUtil.h"
#include "tables/CT.h"
#include "tables/TableBuff.h"
#include "tables/TableConst.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
constexpr float kFlickerLeg = 0.4f; // seconds from full to clear (and back)
}

const TypeInfo& Buff::StaticType() {
    // The function-local static makes the registration run once, on the first call.
    static TypeInfo& t = RegisterClass<Buff, Component>("Tavrine.Buff", &EntityBase::StaticType())
                             .Reference("icon", &Buff::icon)
                             .Field("flickerTime", &Buff::flickerTime)
                             .Field("radius", &Buff::radius);
    return t;
}

float Buff::SpawnSpeed() {
    return CT::table().buffSpeedRange().random();
}

Vector2 Buff::SpawnDirection() {
    float a = CT::table().buffSpawnDirection().random() * math::Deg2Rad;
    return {std::sin(a), -std::cos(a)};
}

Vector2 Buff::uiPosition() const {
    return UISpace::WorldToUI(rectTransform().position());
}

void Buff::Reset(int id, Vector2 position, Vector2 direction, float speed) {
    buffID = id;
    mDirection = direction;
    mSpeed = speed;
    const TableBuff* row = TableBuff::Get(id);
    if (!row) Log::Error("Buff pick-up made for buff " + std::to_string(id) + " that has no TableBuff row");
    if (icon && row) icon->SetSprite(row->icon());
    // Without a row the countdown is 0, so the first unfrozen update recycles the pick-up.
    mCD = row ? row->effectDuration() : 0;
    rectTransform().SetPosition(UISpace::UIToWorld(position));
    isAlive = true;
    StopFlicker();
}

void Buff::ForceRecycle() {
    Recycle();
    isAlive = false;
    StopFlicker();
}

void Buff::StopFlicker() {
    mFlicker = false;
    // The endless tween must be killed before alpha is restored, or it would go on overwriting it.
    // It is found by the icon, which StartFlicker sets as its target.
    if (icon) Tween::Kill(icon);
    SetIconAlpha(1);
}

void Buff::StartFlicker() {
    mFlicker = true;
    if (!icon) return;
    // Yoyo with -1 loops fades out and back endlessly, 0.8 seconds a cycle. The lambdas hold this
    // object, so the tween must not outlive the pick-up.
    Tween::To([this] { return icon->color.a; }, [this](float a) { SetIconAlpha(a); }, 0.0f, kFlickerLeg)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(icon);
}

void Buff::SetIconAlpha(float alpha) {
    if (icon) icon->color.a = alpha;
}

void Buff::Update() {
    // A freeze stops the countdown as well as the movement.
    if (GameUtil::isFrozen()) return;

    const float w = UISpace::width(), h = UISpace::height();
    Vector2 p = uiPosition();
    // Forces the sign instead of flipping it, so a pick-up already past an edge keeps heading
    // inward. One released at y = h is beyond h - radius and is simply sent down.
    if (p.y < radius)
        mDirection.y = std::fabs(mDirection.y);
    else if (p.y > h - radius)
        mDirection.y = -std::fabs(mDirection.y);
    if (p.x < radius)
        mDirection.x = std::fabs(mDirection.x);
    else if (p.x > w - radius)
        mDirection.x = -std::fabs(mDirection.x);

    // The stay on screen is counted in real seconds, so the slow-down does not stretch it.
    const float before = mCD;
    mCD = std::max(0.0f, mCD - Time::unscaledDeltaTime());
    if (mCD <= 0 && isAlive) {
        Recycle();
        isAlive = false;
        StopFlicker();
        return;
    }
    // Starts on the update that crosses the threshold, for example from 3.01 to 2.99 with a
    // flickerTime of 3.
    if (!mFlicker && before > flickerTime && mCD <= flickerTime) StartFlicker();

    // Unlike the countdown, movement follows the slow-down: factor 0.5, speed 200 and a 0.02
    // second frame move it 2 units.
    p += mDirection * (GlobalData::slowDownFactor() * mSpeed * Time::deltaTime());
    rectTransform().SetPosition(UISpace::UIToWorld(p));
}

} // namespace tavrine
