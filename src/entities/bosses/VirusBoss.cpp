/*
 * Moves a boss around the upper field and runs its burst clock. Awake collects the muzzles that
 * FireOnce later walks, and FireFrom turns each one into an enemy shot. Shoot counts down the
 * pause, then the gap between volleys, and starts a new pause once curRow reaches the row's volley
 * count. The table row supplies the pattern, while the three burst fields hold the progress
 * through it.
 */
#include "entities/bosses/VirusBoss.h"

#include "battle/buffs/BuffProxy.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/UISpace.h"
#include "engine/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/ShipLink.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableVirus.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// The patrol band: below the top band, above half height, clear of the sides by a boss's girth.
constexpr float kTopBand = 125;
constexpr float kSideBand = 187.5f;
// Used only when the gun table has no first row, so a boss still fights.
constexpr float kFallbackBulletSpeed = 800;
} // namespace

const TypeInfo& VirusBoss::StaticType() {
    static TypeInfo& t = RegisterClass<VirusBoss, Component>("Tavrine.VirusBoss", &VirusBase::StaticType())
                             .Reference("sprite", &VirusBoss::sprite)
                             .Reference("firePointsRoot", &VirusBoss::firePointsRoot)
                             .Field("curRow", &VirusBoss::curRow)
                             .Field("shootInterval", &VirusBoss::shootInterval)
                             .Field("waitInterval", &VirusBoss::waitInterval);
    return t;
}

int VirusBoss::TotalRow() const {
    return table ? static_cast<int>(table->effect1()) : 0;
}
float VirusBoss::ShootInterval() const {
    return table ? table->effect2() : 0;
}
float VirusBoss::WaitInterval() const {
    return table ? table->effect3() : 0;
}

float VirusBoss::BulletSpeed() {
    if (const TableFireSpeed* row = TableFireSpeed::Get(1)) return row->bulletSpeed() * 0.5f;
    // FireFrom asks for the speed with every bullet, so this flag keeps a missing row from logging
    // an error per shot.
    static bool sWarned = false;
    if (!sWarned) {
        Log::Error("TableFireSpeed has no row 1; boss bullets fly at " +
                   std::to_string(static_cast<int>(kFallbackBulletSpeed)));
        sWarned = true;
    }
    // Returned as it stands; the halving applies only to a speed read from the table.
    return kFallbackBulletSpeed;
}

void VirusBoss::Awake() {
    VirusBase::Awake();
    if (!firePointsRoot)
        if (GameObject* child = gameObject()->Find("firePoints")) firePointsRoot = &child->rectTransform();
    firePoints.clear();
    // Without a root the list stays empty: volleys are still counted and bursts still end, but no
    // bullet leaves.
    if (firePointsRoot) {
        GameObject* root = firePointsRoot->gameObject();
        for (int i = 0; i < root->childCount(); ++i)
            firePoints.push_back(&root->GetChild(i)->rectTransform());
    }
    if (sprite)
        punchTween = Tween::PunchScale(sprite->rectTransform(), {0.1f, 0.1f, 0.1f}, 1, 3, 0.3f)
                         .SetLoops(-1, LoopType::Yoyo);
}

void VirusBoss::UpdatePosition() {
    UpdatePositionAlwayUpper();
}

void VirusBoss::UpdatePositionAlwayUpper() {
    if (!isAlive || isStun()) return;
    const float w = UISpace::width(), h = UISpace::height();
    const Vector2 p = uiPosition();
    // Setting the sign, rather than flipping it, keeps a boss that is still outside the band on
    // the next frame heading back in instead of jittering at the edge. On a field 750 by 1334 it
    // turns up below 667, down above 1209, right before 187.5 and left past 562.5.
    if (p.y < h * 0.5f)
        direction.y = std::fabs(direction.y);
    else if (p.y > h - kTopBand)
        direction.y = -std::fabs(direction.y);
    if (p.x < kSideBand)
        direction.x = std::fabs(direction.x);
    else if (p.x > w - kSideBand)
        direction.x = -std::fabs(direction.x);
    const float buffMul = BuffProxy::EffectValueOrDefault(BuffProxy::kSlowdown, 1) *
                          BuffProxy::EffectValueOrDefault(BuffProxy::kLiveUpVirus, 1);
    const float hitMul = isHitSlowdown ? CT::table().hitVirusSlowdown() : 1.0f;
    const float k = GlobalData::slowDownFactor() * buffMul * hitMul * speedMul();
    // No knockback: a boss holds its band however hard it is hit.
    position += direction * (speed * k * Time::deltaTime());
    SetUIPosition(position);
}

void VirusBoss::Shoot() {
    // A boss without its row has no pattern to fire (the reset has logged it).
    if (!isAlive || !table) return;
    if (!GlobalData::isBattleTouchOn) {
        AudioManager::StopFireMusic();
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // Both timers stop at 0, so time beyond a deadline is dropped and a long frame fires one
    // volley at most.
    waitInterval = std::max(0.0f, waitInterval - dt);
    if (waitInterval > 0) return;
    shootInterval = std::max(0.0f, shootInterval - dt);
    if (shootInterval <= 0) {
        FireOnce();
        shootInterval = ShootInterval();
    }
    AudioManager::PlayFireMusic("hit", 1, true);
    // At least one volley per burst even when the row asks for none.
    if (curRow >= TotalRow()) {
        curRow = 0;
        // Zero lets the next burst open in the same frame its pause ends. With a row of 3, 0.5 and
        // 2, volleys come at about 0, 0.5 and 1 second; the third brings curRow to 3, and the next
        // burst starts some 2 seconds later.
        shootInterval = 0;
        waitInterval = WaitInterval();
    }
}

void VirusBoss::FireOnce() {
    for (const RectTransform* point : firePoints)
        FireFrom(*point);
    // Shoot ends a burst by curRow alone, so an override has to advance it too or the pause never
    // comes.
    curRow += 1;
}

void VirusBoss::FireFrom(const RectTransform& point) {
    // Normalizing strips the scale of the muzzle and its parents, leaving a pure direction; a
    // muzzle turned by 180 degrees fires straight down.
    const Vector2 up = point.localToWorld().ApplyVector({0, 1}).normalized();
    ShipLink::FireEnemyShot(UISpace::WorldToUI(point.position()), up, BulletSpeed());
}

} // namespace tavrine
