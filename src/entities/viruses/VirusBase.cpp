/*
 * Runs one pooled virus through a life: Reset loads its values, Update then refreshes label,
 * place, scale, colour and countdowns in a fixed order, and a bullet hit travels through RouteHit,
 * OnEventBullet and BeHit to BeDead once the hit points reach zero. The mLast fields remember what
 * was shown last, so label, scale and picture are touched only on a change. A hit does not move
 * the virus itself; it leaves a knockback, a slowdown flag and lower hit points that later updates
 * turn into motion and colour.
 */
#include "entities/viruses/VirusBase.h"

#include "battle/buffs/BuffProxy.h"
#include "battle/buffs/KillBuffRule.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "engine/tween/Tween.h"
#include "entities/EntityManager.h"
#include "entities/viruses/ExplosionVirus.h"
#include "entities/viruses/VirusEffects.h"
#include "services/GameUtil.h"
#include "services/events/EventBullet.h"
#include "services/events/EventVirus.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tables/TableVirus.h"
#include "tools/TimeUtil.h"
#include "ui/GameExtension.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
constexpr float kHurtInterval = 0.2f;
// Half of kHurtInterval, so under steady fire the body returns to white between two flashes.
constexpr float kHurtFlashTime = 0.1f;
// The heal effect is one burst: hidden again once its sparkles have faded.
constexpr float kCureShowTime = 0.9f;
constexpr Color kHurtFlashColor{1.0f, 0.62f, 0.62f, 1.0f};
} // namespace

const TypeInfo& VirusBase::StaticType() {
    static TypeInfo& t = RegisterClass<VirusBase, Component>("Tavrine.VirusBase", &EntityBase::StaticType())
                             .Reference("hpText", &VirusBase::hpText)
                             .Reference("body", &VirusBase::body)
                             .Field("bodySprite", &VirusBase::bodySprite);
    return t;
}

// Bound as references, so a write through either class reaches the same variable and there is no
// copy to keep in step.
int& VirusBase::killCount = KillBuffRule::killCount;
bool& VirusBase::isWaiting = KillBuffRule::isWaiting;

void VirusBase::Awake() {
    collider2D = GetComponent<CircleCollider2D>();
    cureEffect = gameObject()->Find("virus_base/cure_buff");
    stunEffect = gameObject()->Find("virus_base/stun_effect");
    StopEffect(cureEffect);
    StopEffect(stunEffect);
    // The names are joined once here, so a colour change builds no string. An empty bodySprite
    // gives empty names, which OnColorChanged skips.
    for (int i = 0; i < kColorCount; ++i)
        mBodySprites[i] = bodySprite.empty() ? std::string() : bodySprite + "_" + std::to_string(i);
}

void VirusBase::OnEnable() {
    // The static initialiser runs on the first enable of any virus only, so pooled copies that are
    // enabled again add no further handlers.
    static const bool sRouted = (EventBus::Subscribe<EventBullet>(&VirusBase::RouteHit), true);
    (void)sRouted;
}

void VirusBase::RouteHit(const EventBullet& e) {
    // A disabled virus (back in its pool) hears nothing, as when each virus listened itself.
    if (e.target && e.target->isActiveAndEnabled()) e.target->OnEventBullet(e);
}

void VirusBase::Reset(int id_, float hp_, int size_, float speed_, Vector2 pos, Vector2 direction_,
                      Vector2 hpRange_, bool isMatrix_) {
    id = id_;
    table = TableVirus::Get(id_);
    if (!table) Log::Error("Virus reset with id " + std::to_string(id_) + " that has no TableVirus row");
    isMatrix = isMatrix_;
    hp = hpTotal = hp_;
    size = size_;
    hpRange = hpRange_;
    speed = speed_;
    direction = direction_;
    position = pos;
    isAlive = true;
    // The countdown starts full, so the first skill comes one whole cooldown after the reset.
    cd = table ? table->skillCD() : 0;
    isInvincible = false;

    SetUIPosition(pos);

    // Radius and scale follow the reset size: a size scale of 0.8 gives a radius of 100. The boost
    // and shake in UpdateScale change only the drawn scale, not these two.
    float s = SizeScale(size);
    radius = s * baseRadius;
    scale = s;
    rectTransform().localScale = {s, s, s};

    // -1 matches no colour step and no hit points of a living virus, so the next Update writes
    // both label and picture even if the last life ended on equal values.
    mLastColorIndex = -1;
    mLastHp = -1;
    mLastHitSlowdownTime = 0;
    mLastScale = 1;
    mStunCD = 0;
    mKnockback = 0;
    isHitSlowdown = false;
    Tween::Kill(this); // the hurt shake of a previous life
    // A killed shake can stop in mid-swing, so its factor has to be put back to 1 by hand.
    mShakeScale = 1;
    mHurtFlash = 0;
    mCureCD = 0;
    // With the flash timer zeroed above, Update would no longer remove a tint left from the last
    // life.
    if (body) body->color = Color::White();
    StopEffect(cureEffect);
    StopEffect(stunEffect);
    RefreshKeys();
}

// Clears the hurt gates only when the uid has changed, so a new life is not held back by the hits
// of the old one. PlayHurt calls it too, which catches a uid assigned after Reset.
void VirusBase::RefreshKeys() {
    if (mKeysUid == uid) return;
    mKeysUid = uid;
    mHurtGate.Reset();
    mHurtShakeGate.Reset();
}

// With five entries, size 1 reads entry 0, size 7 is clamped to entry 4 and size 0 to entry 0. An
// empty table gives the neutral scale 1.
float VirusBase::SizeScale(int n) {
    const std::vector<float>& sizes = CT::table().virusSize();
    if (sizes.empty()) return 1;
    int i = std::clamp(n - 1, 0, static_cast<int>(sizes.size()) - 1);
    return sizes[static_cast<size_t>(i)];
}

// Rounds up, so 5 splits into two pieces of 3, and a positive total never yields a piece with zero
// hit points.
float VirusBase::SplitHp(float total) {
    return std::ceil(total * 0.5f);
}

Vector2 VirusBase::uiPosition() const {
    return UISpace::WorldToUI(rectTransform().position());
}

// Moves only the object. The caller must set position as well, as Reset does, or the next move
// puts the object back at the old place.
void VirusBase::SetUIPosition(Vector2 ui) {
    rectTransform().SetPosition(UISpace::UIToWorld(ui));
}

void VirusBase::Update() {
    if (GameUtil::isFrozen()) return;
    UpdateHp();
    // Each hit stamps the time anew in BeHit, so the slowdown lasts until this long after the
    // latest hit. It is tested before the move so that an expired one no longer slows this frame.
    if (isHitSlowdown && GameUtil::runningTime() - mLastHitSlowdownTime > CT::table().hitVirusSlowdownCD())
        isHitSlowdown = false;
    UpdatePosition();
    // The flash and heal timers run on plain frame time, while the stun and skill countdowns in
    // UpdateCD are stretched by the slow-down factor.
    if (mHurtFlash > 0) {
        mHurtFlash = std::max(0.0f, mHurtFlash - Time::deltaTime());
        if (mHurtFlash <= 0 && body) body->color = Color::White();
    }
    if (mCureCD > 0) {
        mCureCD = std::max(0.0f, mCureCD - Time::deltaTime());
        if (mCureCD <= 0) StopEffect(cureEffect);
    }
    UpdateScale();
    UpdateColor();
    UpdateCD();
    Tick();
}

void VirusBase::UpdateHp() {
    if (math::Approximately(hp, mLastHp)) return;
    // Short texts fit the string's own storage: a changing label does not touch the heap.
    if (hpText) hpText->text = GameExtension::KMB(hp);
    mLastHp = hp;
}

void VirusBase::UpdatePosition() {
    // Leaving here keeps mKnockback, so the push of the last hit taken during a stun is applied on
    // the first move after it.
    if (!isAlive || isStun()) return;
    const float w = UISpace::width(), h = UISpace::height();
    // Where the parent sits is worked out once for the read and the write below (nothing moves in
    // between): the same numbers uiPosition and SetUIPosition work out, one walk up instead of three.
    RectTransform& rt = rectTransform();
    const GameObject* parent = gameObject()->parent();
    Affine2D parentToWorld;
    Rect parentRect = RectTransform::screenRect();
    if (parent) {
        parentToWorld = parent->rectTransform().localToWorld();
        parentRect = parent->rectTransform().rect();
    }
    Vector2 p = UISpace::WorldToUI((parentToWorld * rt.localToParent(parentRect)).Apply({0, 0}));
    // Wraps from bottom to top: with a field 1920 high, a virus below -125 is put at 1920. There
    // it is above 1795, so the next move's top band turns it downwards.
    if (p.y < -baseRadius) {
        position = {position.x, h};
    } else if (p.y > h - baseRadius) {
        // The sign is forced, not flipped, so a virus that spends several frames inside a band
        // does not turn back and forth.
        direction.y = -std::fabs(direction.y);
    }
    if (p.x < baseRadius) {
        direction.x = std::fabs(direction.x);
    } else if (p.x > w - baseRadius) {
        direction.x = -std::fabs(direction.x);
    }
    // Both buffs default to 1, which leaves the speed unchanged while neither is active.
    float buffMul = BuffProxy::EffectValueOrDefault(BuffProxy::kSlowdown, 1) *
                    BuffProxy::EffectValueOrDefault(BuffProxy::kLiveUpVirus, 1);
    float hitMul = isHitSlowdown ? CT::table().hitVirusSlowdown() : 1.0f;
    float k = GlobalData::slowDownFactor() * buffMul * hitMul * speedMul();
    // The knockback is a one-time distance upwards, not a speed, so it is not multiplied by the
    // frame time and is cleared below.
    position += direction * (speed * k * Time::deltaTime()) + Vector2{0, mKnockback};
    const Vector2 world = UISpace::UIToWorld(position);
    const Vector2 local = parent ? parentToWorld.Inverse().Apply(world) : world;
    // Adding the difference between the wanted and the current local place works for whatever
    // anchors the template uses.
    rt.anchoredPosition += local - rt.LocalPositionIn(parentRect);
    mKnockback = 0;
}

void VirusBase::UpdateScale() {
    // The boost counts in size steps, not as a factor: size 3 with a boost of 2 is drawn as size
    // 5, and SizeScale clamps what lies beyond the table.
    int boost = static_cast<int>(BuffProxy::EffectValueOrDefault(BuffProxy::kBoostVirus, 0));
    float a = SizeScale(size + boost) * mShakeScale;
    if (math::Approximately(a, mLastScale)) return;
    rectTransform().localScale = {a, a, 1};
    mLastScale = a;
}

void VirusBase::UpdateColor() {
    // The step is measured against the level's band, not this virus's own total, so a split piece
    // takes the colour its fewer hit points deserve.
    int i = FormulaUtil::GetHpColorIndex(hpRange.x, hpRange.y, hp, kColorCount);
    colorIndex = i;
    if (i == mLastColorIndex) return;
    OnColorChanged(i);
    mLastColorIndex = i;
}

void VirusBase::OnColorChanged(int index) {
    // Sprite bodies stand where a model's per-step texture would be.
    if (body && index >= 0 && index < kColorCount && !mBodySprites[index].empty())
        body->SetSprite(mBodySprites[index]);
}

void VirusBase::UpdateCD() {
    const float f = GlobalData::slowDownFactor();
    const float dt = Time::deltaTime();
    // The stun runs down before the skill test, so the skill countdown, which stands still during
    // a stun, resumes in the very frame the stun ends.
    if (mStunCD > 0) {
        mStunCD = std::max(0.0f, mStunCD - dt * f);
        if (mStunCD <= 0) StopEffect(stunEffect);
    }
    if (table && table->skillCD() > 0 && !isStun()) {
        // With a factor of 0.5, a 5 second cooldown takes 10 seconds of frame time.
        cd = std::max(0.0f, cd - dt * f);
        if (cd <= 0) {
            // Refilled before the trigger, so an override of OnSkillTrigger finds the next
            // countdown already started.
            cd = table->skillCD();
            OnSkillTrigger();
        }
    }
}

// Replaces the time left and does not add to it: a 1 second stun given with 3 seconds left ends
// after 1.
void VirusBase::Stun(float duration) {
    mStunCD = duration;
    PlayEffect(stunEffect);
}

void VirusBase::PlayCure() {
    PlayEffect(cureEffect);
    mCureCD = kCureShowTime;
}

// Centres 300 apart with radii 125 and 100 give 75; overlapping viruses give 0.
float VirusBase::GetDist(const VirusBase& other) const {
    return std::max(0.0f, Vector2::Distance(position, other.position) - radius - other.radius);
}

// Leaves colorIndex and the mLast values alone, so a running Update overwrites the picture or
// label only once its own step or hit points differ from what it last showed.
void VirusBase::SetColor(int index) {
    OnColorChanged(index);
    if (hpText) hpText->text.clear();
}

// Only sets the number: reaching 0 this way does not start BeDead, which follows from a bullet
// hit.
void VirusBase::SetHp(float value) {
    hp = std::clamp(value, 0.0f, hpTotal);
}

void VirusBase::ShowHpText(bool show) {
    if (hpText && hpText->enabled() != show) hpText->SetEnabled(show);
}

float VirusBase::SlowedDeltaTime() {
    return Time::deltaTime() * GlobalData::slowDownFactor();
}

// Leaves without the death event, explosion, split or buff drop of BeDead, though Recycle still
// counts the daily task step.
void VirusBase::ForceRecycle() {
    hp = 0;
    isAlive = false;
    Recycle();
}

// The new virus still needs a Reset before it has values of its own.
VirusBase* VirusBase::Create() const {
    return dynamic_cast<VirusBase*>(EntityManager::Create(GetType()));
}

bool VirusBase::Recycle() {
    // Only a virus that really left counts: a second recycle of the same life is a no-op.
    if (!EntityBase::Recycle()) return false;
    if (DataProxy* d = D::I()) d->AddDailyTaskProgress(5, 1);
    return true;
}

void VirusBase::OnEventBullet(const EventBullet& e) {
    if (e.target != this || e.action != EventBullet::HIT) return;
    // A virus that already died this frame may still be on the bus until its dispatch ends.
    if (!isAlive) return;
    // Runs before the subtraction, so listeners of BE_HIT still see the hit points from before
    // this hit.
    BeHit(e.damage);
    hp = std::max(0.0f, hp - e.damage);
    if (math::Approximately(hp, 0)) BeDead();
}

void VirusBase::BeHit(float damage) {
    PlayHurt();
    // The push is a share of the radius: radius 100 and a value of 0.2 give 20 units. A second hit
    // before the next move replaces it.
    mKnockback = radius * BuffProxy::EffectValueOrDefault(BuffProxy::kKnockback, 0);
    isHitSlowdown = true;
    mLastHitSlowdownTime = GameUtil::runningTime();
    EventBus::Dispatch(EventVirus::Get(EventVirus::BE_HIT, this, damage));
}

void VirusBase::PlayHurt() {
    RefreshKeys();
    if (body && mHurtGate.Check(kHurtInterval)) {
        body->color = kHurtFlashColor;
        mHurtFlash = kHurtFlashTime;
    }
    const TableConst& ct = CT::table();
    // The shake lasts as long as its gate interval, so shakes do not pile up on mShakeScale. Its
    // target lets Reset find and kill it by this object.
    if (mHurtShakeGate.Check(ct.hitVirusShakeCD()))
        Tween::ShakeFloat([this] { return mShakeScale; }, [this](float v) { mShakeScale = v; },
                          ct.hitVirusShakeCD(), ct.hitVirusShakeScale(),
                          static_cast<float>(ct.hitVirusShakeTimes()), 90, true)
            .SetTarget(this);
}

void VirusBase::BeDead() {
    // Cleared before the event goes out, so further hits arriving during the dispatch are ignored
    // by OnEventBullet.
    isAlive = false;
    EventBus::Dispatch(EventVirus::Get(EventVirus::DEAD, this, hpTotal));

    // Recycling frees this object's pool slot, so a piece made below may be this very object:
    // everything the rest of the death needs is read first.
    const Vector2 ui = uiPosition();
    const float deadScale = scale;
    const int deadId = id, deadSize = size;
    const float deadHpTotal = hpTotal, deadSpeed = speed;
    const Vector2 deadRange = hpRange;
    const TypeInfo& kind = GetType();

    Recycle();

    if (ExplosionVirus* boom = ExplosionVirus::Create()) boom->Reset(ui, 0, deadScale);

    // A size 3 virus with 25 hit points leaves two of size 2 with 13 each; each of those leaves
    // two of size 1 with 7, which do not split.
    if (deadSize > 1) {
        const RangeArray& dirs = CT::table().divideVirusDirection();
        for (int i = 0; i < 2; ++i) {
            auto* piece = dynamic_cast<VirusBase*>(EntityManager::Create(kind));
            if (!piece) break;
            // The angle is measured from straight up: 0 gives (0, 1) and 90 degrees gives (-1, 0),
            // to the left.
            float a = (i < static_cast<int>(dirs.size()) ? dirs[static_cast<size_t>(i)].random() : 0.0f) *
                      math::Deg2Rad;
            piece->Reset(deadId, SplitHp(deadHpTotal), deadSize - 1, deadSpeed, ui,
                         Vector2{-std::sin(a), std::cos(a)}, deadRange, false);
        }
    }

    // Uses the saved place, since this object may by now be one of the pieces.
    KillBuffRule::Run(ui);
}

} // namespace tavrine
