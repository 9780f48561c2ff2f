/*
 * Moves a shot each frame until it leaves the screen, and turns its collisions into hits on
 * viruses. Reset places the shot and steps it at once; after that Step keeps it going unless the
 * game is frozen. A touch on a live virus ends in OnHit, while area strikes walk a snapshot
 * borrowed from a small shared stack.
 */
#include "aircraft/weapons/WeaponBulletBase.h"

#include "aircraft/BattleSpace.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Vector2Field.h"
#include "engine/render/UISpace.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "services/GameUtil.h"
#include "services/events/EventBullet.h"

#include <algorithm>

namespace tavrine {

namespace {
constexpr int kSnapshotDepth = 4;
std::array<WeaponBulletBase::VirusSnapshot, kSnapshotDepth> sSnapshots;
int sSnapshotsUsed = 0;
} // namespace

namespace detail {
WeaponBulletBase::VirusSnapshot* AcquireSnapshot() {
    if (sSnapshotsUsed >= kSnapshotDepth) return nullptr;
    return &sSnapshots[static_cast<size_t>(sSnapshotsUsed++)];
}
// Only the count drops, so slots must come back in the reverse order of taking, as nested walks
// do.
void ReleaseSnapshot(WeaponBulletBase::VirusSnapshot* snapshot) {
    if (snapshot && sSnapshotsUsed > 0) --sSnapshotsUsed;
}
} // namespace detail

void WeaponBulletBase::VirusSnapshot::Take() {
    EntityManager::GetAll(viruses);
    uids.clear();
    for (const VirusBase* v : viruses)
        uids.push_back(v->uid);
}

// The pointer is read even after the virus has died, so virus objects must outlast the walk.
bool WeaponBulletBase::VirusSnapshot::StillSame(size_t i) const {
    const VirusBase* v = viruses[i];
    return v->isAlive && v->uid == uids[i];
}

const TypeInfo& WeaponBulletBase::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponBulletBase, Component>("Tavrine.WeaponBulletBase", &EntityBase::StaticType())
            .AddMember(Vector2Field("mSize", &WeaponBulletBase::mSize));
    return t;
}

void WeaponBulletBase::Reset(Vector2 position_, Vector2 direction_, float damage_,
                             const std::array<float, WeaponBase::kEffectCount>& effects_,
                             std::string_view explosionSound_) {
    damage = damage_;
    effects = effects_;
    position = position_;
    direction = direction_;
    explosionSound.assign(explosionSound_);
    // Set before the step below, which may recycle a shot that starts out of bounds and clear this
    // again.
    isAlive = true;
    BattleSpace::SetUIPos(rectTransform(), position);
    Step();
}

void WeaponBulletBase::Step() {
    if (!GameUtil::isFrozen()) UpdatePosition();
}

void WeaponBulletBase::UpdatePosition() {
    const float w = UISpace::width(), h = UISpace::height();
    if (position.y > h + mSize.y || position.y < -mSize.y || position.x < -mSize.x ||
        position.x > w + mSize.x) {
        ForceRecycle();
        return;
    }
    // With a unit direction, speed 2000, factor 1 and a 0.02 s frame, the shot moves 40 units.
    position += direction * (speed * GlobalData::slowDownFactor() * Time::deltaTime());
    BattleSpace::SetUIPos(rectTransform(), position);
}

void WeaponBulletBase::ForceRecycle() {
    isAlive = false;
    Recycle();
}

void WeaponBulletBase::OnTriggerEnter2D(Collider2D* other) {
    if (!isAlive || !other || !other->gameObject() || !other->gameObject()->CompareTag("Virus")) return;
    auto* virus = other->gameObject()->GetComponent<VirusBase>();
    if (virus && virus->isAlive) OnHit(virus);
}

void WeaponBulletBase::Hit(VirusBase* virus, float damage) {
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, virus, damage));
}

void WeaponBulletBase::Push(VirusBase* virus, Vector2 away) {
    // The length of `away` sets how far it outweighs the old heading: (0, 50) against (0, -1)
    // gives (0, 1).
    virus->direction = (away + virus->direction).normalized();
}

bool WeaponBulletBase::InArea(const VirusBase& v, Vector2 hitPos, float radius) {
    if (!v.isAlive || v.isInvincible) return false;
    // With a virus radius of 30 and a strike radius of 50, centres up to 110 apart count.
    const float dist = std::max(0.0f, Vector2::Distance(hitPos, v.position) - v.radius);
    return dist <= v.radius + radius;
}

} // namespace tavrine
