/*
 * Ties the ship's components together and turns trigger contacts into crashes or buff pick-ups.
 * Awake gathers the parts and routes input to the gun and the movement; OnEnable publishes the
 * ship through ins and ShipLink, and OnDisable withdraws it. A virus that overlaps the ship
 * without touching its shape waits in mNearViruses, where LateUpdate tests it again until it
 * touches, leaves or turns stale. Both routes to a crash end in Crash, which marks the spot and
 * dispatches an event, leaving the outcome to the listeners. Update keeps the drone in step with
 * the support buff.
 */
#include "aircraft/Aircraft.h"

#include "aircraft/AircraftAnimation.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/AircraftInputHandle.h"
#include "aircraft/AircraftMovement.h"
#include "aircraft/AircraftServices.h"
#include "aircraft/AircraftSkin.h"
#include "aircraft/AircraftSupport.h"
#include "aircraft/AircraftWeapon.h"
#include "aircraft/BattleSpace.h"
#include "aircraft/Bullet.h"
#include "battle/BattleWorld.h"
#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffData.h"
#include "battle/buffs/BuffProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "entities/ShipContactShape.h"
#include "services/GameUtil.h"
#include "services/events/EventAircraft.h"
#include "tables/CT.h"
#include "tables/TableBuff.h"
#include "tables/TableConst.h"

namespace tavrine {

namespace {
constexpr int kDailyTaskPickBuff = 4;

// A component already on the object wins, so values set on the template survive.
template <class T> T* FetchOrAdd(GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}

RectTransform* FindAnchor(GameObject* go, const char* path) {
    GameObject* child = go->Find(path);
    return child ? &child->rectTransform() : nullptr;
}
} // namespace

const TypeInfo& Aircraft::StaticType() {
    static TypeInfo& t = RegisterClass<Aircraft, Component>("Tavrine.Aircraft", &EntityBase::StaticType())
                             .Reference("mHeadRoot", &Aircraft::mHeadRoot)
                             .Reference("mCrashPointRoot", &Aircraft::mCrashPointRoot)
                             .Reference("mCrashPointPos", &Aircraft::mCrashPointPos)
                             .Field("isInvincible", &Aircraft::isInvincible);
    return t;
}

void Aircraft::Awake() {
    GameObject* go = gameObject();
    movement = FetchOrAdd<AircraftMovement>(go);
    firement = FetchOrAdd<AircraftFire>(go);
    weapon = FetchOrAdd<AircraftWeapon>(go);
    anima = FetchOrAdd<AircraftAnimation>(go);
    skin = FetchOrAdd<AircraftSkin>(go);
    mInputHandle = FetchOrAdd<AircraftInputHandle>(go);

    // These callbacks use firement and movement without a null test, relying on the fetches above.
    mInputHandle->onFire = [this] { firement->Fire(); };
    mInputHandle->onHoldFire = [this] { firement->HoldFire(); };
    mInputHandle->onMove = [this](Vector2 delta) { movement->Move(delta); };

    if (!mHeadRoot) mHeadRoot = FindAnchor(go, "headRoot");
    if (!mCrashPointRoot) mCrashPointRoot = FindAnchor(go, "crashPointRoot");
    if (!mCrashPointPos) mCrashPointPos = FindAnchor(go, "crashPointRoot/crashPointPos");
    // A missing anchor is logged but tolerated: headPosition falls back to uiPosition, and the
    // crash mark is simply not shown.
    if (!mHeadRoot) Log::Error("headRoot is null, please take care of this!");
    if (!mCrashPointRoot) Log::Error("crashPointRoot is null, please take care of this!");
    if (!mCrashPointPos) Log::Error("crashPointPos is null, please take care of this!");
    HideCrashPoint();
}

void Aircraft::OnEnable() {
    ins = this;
    ShipLink::SetShip(this);
    // The hook captures nothing and reads ins on each call, so it may outlive this ship: with no
    // ship in play it returns false and leaves out untouched.
    BattleWorld::aircraftUIPosition = [](Vector2& out) {
        if (!ins) return false;
        out = ins->uiPosition();
        return true;
    };
}

void Aircraft::OnDisable() {
    // Another ship may have taken over ins by now, so a ship clears it only while it still holds
    // it.
    if (ins == this) ins = nullptr;
    ShipLink::ClearShip(this);
    // Back in its pool (the mining state, the end of a battle): no hover or blink runs on without it.
    if (anima) anima->KillAll();
    mSupport = nullptr; // every entity goes back with the ship; a new battle summons a new drone
    mNearViruses.clear();
}

void Aircraft::OnDestroy() {
    if (ins == this) ins = nullptr;
    ShipLink::ClearShip(this);
}

void Aircraft::Reset() {
    isAlive = true;
    isInvincible = false;
    // A window left over from a revival would otherwise run on into the ship's next life.
    mInvincibleTask.Stop();
    if (firement) firement->HoldFire();
    if (anima) anima->KillAll();
    if (weapon) weapon->Reset();
    mNearViruses.clear();
    HideCrashPoint();
}

void Aircraft::Revive() {
    const float cd = CT::table().reviveInvincibleCD();
    isInvincible = true;
    if (anima) anima->PlayInvincible(cd);
    // A second revival restarts the window. With cd = 3 and a second call after 1 second, an old
    // timer left running would end the protection 2 seconds later instead of 3.
    mInvincibleTask.Stop();
    mInvincibleTask = StartCoroutine(InvincibleWindow(cd));
    HideCrashPoint();
}

Task Aircraft::InvincibleWindow(float seconds) {
    co_await Seconds{seconds};
    isInvincible = false;
}

void Aircraft::ShowCrashPoint(Vector2 offsetPos) {
    if (!mCrashPointPos) return;
    mCrashPointPos->anchoredPosition = offsetPos;
    mCrashPointPos->gameObject()->SetActive(true);
}

void Aircraft::HideCrashPoint() {
    if (mCrashPointPos) mCrashPointPos->gameObject()->SetActive(false);
}

Vector2 Aircraft::uiPosition() const {
    return BattleSpace::UIPos(rectTransform());
}

Vector2 Aircraft::headPosition() const {
    return mHeadRoot ? BattleSpace::UIPos(*mHeadRoot) : uiPosition();
}

float Aircraft::moveSpeedRatio() const {
    return movement ? movement->moveSpeedRatio : 1.0f;
}

void Aircraft::SetMoveSpeedRatio(float ratio) {
    if (movement) movement->moveSpeedRatio = ratio;
}

AircraftSupport* Aircraft::support() const {
    // The pointer can outlast the drone's flight, so a drone counts only while alive and enabled.
    // Update treats one that fails this test as absent and summons another while the buff lasts.
    return mSupport && mSupport->isAlive && mSupport->isActiveAndEnabled() ? mSupport : nullptr;
}

void Aircraft::Update() {
    // The gun falls silent whenever the battle stands still; a new press starts it again.
    if (GameUtil::isFrozen() && firement) firement->HoldFire();
    // Buff and drone are compared every frame: a buff without a drone summons one, a drone without
    // the buff is recycled, and the other two cases change nothing.
    BuffProxy* buffs = BuffProxy::Ins();
    if (!buffs) return;
    AircraftSupport* drone = support();
    if (buffs->Has_Effect_Support()) {
        if (drone) return;
        const BuffData* d = buffs->GetBuff(BuffProxy::kSupport);
        mSupport = AircraftSupport::Create();
        if (mSupport && d) mSupport->Reset(this, d->param1(), {d->param2(), d->param3()});
    } else if (drone) {
        drone->ForceRecycle();
        mSupport = nullptr;
    }
}

void Aircraft::LateUpdate() {
    // After every move of the frame, so a contact shape reaching the ship hurts it in the same frame.
    if (!GameUtil::isFrozen()) CheckNearViruses();
}

void Aircraft::OnTriggerEnter2D(Collider2D* other) {
    if (!GameUtil::isInBattle() || !other || !other->gameObject()) return;
    GameObject* go = other->gameObject();

    if (go->CompareTag("Virus")) {
        if (isInvincible) return;
        const ShipContactShape* shape = go->GetComponent<ShipContactShape>();
        // Without a contact shape, or without a collider on the ship to test it against, own stays
        // null and the overlap itself counts as the crash.
        const Collider2D* own = shape ? GetComponent<Collider2D>() : nullptr;
        if (own && !shape->Touches(own->worldShape())) {
            mNearViruses.push_back({other, other->handle()});
            return;
        }
        Crash(other);
        return;
    }
    if (go->CompareTag("Bullet")) {
        if (isInvincible) return;
        const Bullet* bullet = go->GetComponent<Bullet>();
        // The bullet must name this ship's tag as its target. Shots from AircraftFire carry
        // Bullet::kTagVirus, so the ship's own fire does not crash it.
        if (bullet && bullet->isAlive && !bullet->TargetTag().empty() &&
            gameObject()->CompareTag(bullet->TargetTag()))
            Crash(other);
        return;
    }
    if (go->CompareTag("Buff")) {
        Buff* buff = go->GetComponent<Buff>();
        // A pick-up that was already collected is no longer alive and must not grant its buff
        // twice.
        if (!buff || !buff->isAlive) return;
        const int id = buff->buffID;
        if (BuffProxy* buffs = BuffProxy::Ins()) buffs->AddBuff(id);
        const TableBuff* row = TableBuff::Get(id);
        // Only type 1 sounds as a buff; other types, and an id without a table row, play "debuff".
        AircraftServices::PlaySound(row && row->type() == 1 ? "buff" : "debuff");
        buff->ForceRecycle();
        AircraftServices::AddDailyTaskProgress(kDailyTaskPickBuff, 1);
    }
}

void Aircraft::OnTriggerExit2D(Collider2D* other) {
    std::erase_if(mNearViruses, [other](const NearVirus& n) { return n.collider == other; });
}

void Aircraft::CheckNearViruses() {
    if (mNearViruses.empty()) return;
    const Collider2D* own = GetComponent<Collider2D>();
    for (size_t i = 0; i < mNearViruses.size();) {
        Collider2D* c = mNearViruses[i].collider.get();
        // The collider may have been recycled for another virus since it was stored. A changed
        // handle, a dead reference or the end of the battle leaves shape null, and the entry is
        // then dropped without a crash.
        const bool same = c && c->handle() == mNearViruses[i].handle && GameUtil::isInBattle();
        const ShipContactShape* shape = same ? c->GetComponent<ShipContactShape>() : nullptr;
        if (shape && own && !shape->Touches(own->worldShape())) {
            ++i;
            continue;
        }
        // The last entry fills the gap and i stays put, so the moved entry is tested next:
        // removing A from [A, B, C] gives [C, B]. The entry is gone before Crash runs, because its
        // handlers may clear the list.
        mNearViruses[i] = mNearViruses.back();
        mNearViruses.pop_back();
        // Touching while invincible is let go, as a virus that arrives during the window is.
        if (shape && own && !isInvincible) {
            // The crash's handlers may recycle the ship and clear this list: one crash a frame.
            Crash(c);
            return;
        }
    }
}

void Aircraft::Crash(Collider2D* other) {
    if (mCrashPointRoot) {
        // Only the direction to the other collider matters, since the mark sits at a fixed
        // distance. A centre 30 right of and 40 above the root gives (0.6, 0.8), so the mark goes
        // to (24, 32).
        const Vector2 u =
            (UISpace::WorldToUI(other->worldCenter()) - BattleSpace::UIPos(*mCrashPointRoot)).normalized();
        ShowCrashPoint(u * kCrashPointDistance);
    }
    // Dispatched last: a handler may reset the ship, and a mark placed after that would stay
    // visible.
    EventBus::Dispatch(EventAircraft::Get(EventAircraft::Crash, other->gameObject()));
}

} // namespace tavrine
