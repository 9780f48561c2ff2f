/*
 * Turns living, vulnerable viruses that enter its trigger away from itself by replacing only their
 * direction.
 */
#include "entities/viruses/VirusCollider.h"

#include "engine/core/ClassRegistration.h"
#include "engine/physics/Collider2D.h"

namespace tavrine {

const TypeInfo& VirusCollider::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusCollider, Component>("Tavrine.VirusCollider", &VirusBase::StaticType());
    return t;
}

Vector2 VirusCollider::PushedDirection(Vector2 selfPos, Vector2 otherPos, Vector2 otherDir) {
    // The offset is in UI units, so it usually outweighs the heading: offset (100, 0) and heading
    // (0, 1) give nearly (1, 0).
    Vector2 v = otherPos - selfPos + otherDir;
    float length = v.magnitude();
    // Guards the division when offset and heading cancel out.
    return length <= 0.00001f ? Vector2{} : v / length;
}

void VirusCollider::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Virus")) return;
    auto* virus = other->GetComponent<VirusBase>();
    if (!virus || virus == this || !virus->isAlive || virus->isInvincible) return;
    virus->direction = PushedDirection(position, virus->position, virus->direction);
}

} // namespace tavrine
