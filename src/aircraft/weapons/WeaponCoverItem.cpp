#include "aircraft/weapons/WeaponCoverItem.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "entities/viruses/VirusBase.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
constexpr float kFollowRate = 15; // how briskly an orb glides to its place
constexpr float kRowGap = 20;     // the outer row sits this much further out

// `a` turned toward `b` the short way round by the fraction t.
float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}
} // namespace

const TypeInfo& WeaponCoverItem::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponCoverItem, Component>("Tavrine.WeaponCoverItem", &Component::StaticType())
            .Reference("collider2D", &WeaponCoverItem::collider2D);
    return t;
}

void WeaponCoverItem::SetReady(bool ready) {
    isReady = ready;
    if (collider2D) collider2D->SetEnabled(ready);
}

void WeaponCoverItem::Layout(int shape, int i, float area, Vector2& pos, float& rotation) {
    float angle = 0, dist = 0;
    if (shape == 0) {
        // Two rings of nine, the second a little further out.
        angle = static_cast<float>(i % 9) / 9 * 360;
        dist = static_cast<float>(i / 9) * kRowGap + area * 0.5f;
    } else if (i < 8) {
        // The fan: two rows of four close in, then two rows of five further out.
        angle = static_cast<float>(i % 4) / 3 * 100 - 50;
        dist = static_cast<float>(i / 4) * kRowGap + area * 0.5f;
    } else {
        angle = static_cast<float>((i - 8) % 5) * 0.25f * 100 - 50;
        dist = static_cast<float>((i - 8) / 5) * kRowGap + area * 0.75f;
    }
    rotation = angle;
    const float r = angle * math::Deg2Rad;
    pos = Vector2{-std::sin(r), std::cos(r)} * dist;
}

void WeaponCoverItem::SetShape(int shape_) {
    shape = shape_;
    Layout(shape, index, area, tarPos, tarRot);
}

void WeaponCoverItem::Update() {
    RectTransform& rt = rectTransform();
    const float dt = Time::deltaTime();
    const float s = fill * fill;
    rt.localScale = {s, s, s};
    rt.localEulerAngles.z = LerpAngle(rt.localEulerAngles.z, tarRot, math::Clamp01(dt * kFollowRate));
    const Vector2 goal = tarPos * std::sqrt(std::max(0.0f, fill));
    rt.anchoredPosition = Vector2::Lerp(rt.anchoredPosition, goal, math::Clamp01(dt * kFollowRate));
}

void WeaponCoverItem::OnTriggerEnter2D(Collider2D* other) {
    if (!isReady || !other || !other->gameObject() || !other->gameObject()->CompareTag("Virus")) return;
    auto* virus = other->gameObject()->GetComponent<VirusBase>();
    // Like every other weapon, an orb leaves an invincible virus alone and stays ready.
    if (virus && virus->isAlive && !virus->isInvincible && onCollider) onCollider(owner, index, virus);
}

} // namespace tavrine
