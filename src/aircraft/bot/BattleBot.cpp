/*
 * Plays a battle by queueing the same down, drag and up events a finger would cause. Each Update
 * first checks that there is a battle with an armed ship, otherwise it lets go through Release.
 * Then either PlayModel asks a simple player model for the step, or Gather fills the threat map
 * with viruses, enemy bullets and buffs and the map picks a target to drag towards. The static
 * sHolding and GlobalData::isBattleTouchOn tell the rest of the game that the finger is down, so
 * both must be cleared when the bot stops.
 */
#include "aircraft/bot/BattleBot.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftAnimation.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/AircraftServices.h"
#include "aircraft/Bullet.h"
#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffProxy.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/UISpace.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "services/GameUtil.h"
#include "tables/CT.h"
#include "tables/TableBuff.h"
#include "tables/TableConst.h"

#include <algorithm>

namespace tavrine {

namespace {
// How far a collider reaches from its centre, for the bot's round view of the field.
float Reach(const GameObject* go, float fallback) {
    // A missing or inactive collider gives the fallback. A box counts by its longer side: half
    // extents of 40 and 90 reach 90.
    const Collider2D* c = go ? go->GetComponent<Collider2D>() : nullptr;
    if (!c || !c->isActiveAndEnabled()) return fallback;
    const ColliderShape s = c->worldShape();
    if (s.kind == ColliderShape::Kind::Circle) return s.radius;
    return std::max(s.halfExtents.x, s.halfExtents.y);
}
} // namespace

const TypeInfo& BattleBot::StaticType() {
    static TypeInfo& t = RegisterClass<BattleBot, Component>("Tavrine.BattleBot", &Component::StaticType())
                             .Field("fingerSpeed", &BattleBot::fingerSpeed);
    return t;
}

BattleBot* BattleBot::Install() {
    // The weak reference lets a later call create a new bot if the first one has been destroyed.
    static WeakRef<BattleBot> sInstalled;
    if (BattleBot* b = sInstalled.get()) return b;
    GameObject* go = GameObject::Create("BattleBot");
    GameObject::DontDestroyOnLoad(go);
    BattleBot* bot = go->AddComponent<BattleBot>();
    sInstalled = bot;
    return bot;
}

void BattleBot::OnDisable() {
    Release();
}

void BattleBot::Release() {
    // Clears the touch flag only if the bot set it; Update comes here every frame while the bot is
    // off, and would otherwise cancel a real finger's touch.
    if (sHolding) GlobalData::isBattleTouchOn = false;
    sHolding = false;
    mPressed = false;
    mHasTarget = false;
    // A negative clock makes PlayModel start a fresh model in the next battle.
    mBattleTime = -1;
}

void BattleBot::Update() {
    Aircraft* ship = Aircraft::ins;
    if (!enabled || !GameUtil::isInBattle() || !ship || !ship->firement) {
        Release();
        return;
    }
    sHolding = true;
    if (GameUtil::isFrozen()) {
        // The ship drops input and silences the gun while the world stands still; press again after.
        GlobalData::isBattleTouchOn = false;
        mPressed = false;
        return;
    }
    // A finger on the screen stops the home hover; the bot's finger never touched the main screen.
    if (ship->anima) ship->anima->StopStandBy();
    const Vector2 pos = ship->uiPosition();
    if (player != PlayerModel::Kind::Bot) {
        PlayModel(pos);
        return;
    }
    GlobalData::isBattleTouchOn = true;
    // Also presses again when the gun has stopped although the bot still counts its finger as
    // down.
    if (!mPressed || !ship->firement->IsFiring()) {
        AircraftServices::Enqueue({InputType::Down, {}});
        mPressed = true;
    }

    Gather();
    // The map favours the previous target slightly, so without one the ship's own place is used.
    if (!mHasTarget) mTarget = pos;
    mMap.settings.shipRadius = Reach(ship->gameObject(), 60);
    mMap.settings.fingerSpeed = fingerSpeed;
    mTarget = mMap.Choose(pos, UISpace::size(), mTarget);
    mHasTarget = true;

    Vector2 delta = mTarget - pos;
    const float maxStep = fingerSpeed * Time::deltaTime();
    const float len = delta.magnitude();
    // Shortens the drag but keeps its direction: at 4500 units per second and a 0.02 s frame the
    // step is at most 90, so a target 360 away gets a quarter of the way.
    if (len > maxStep && len > 0) delta = delta * (maxStep / len);
    if (delta.sqrMagnitude() > 1e-6f) AircraftServices::Enqueue({InputType::Drag, delta});
}

void BattleBot::PlayModel(Vector2 pos) {
    if (mBattleTime < 0 || mModel.kind() != player) {
        mModel = PlayerModel(player);
        // The battle count is the seed, so battles differ from each other while the same battle of
        // another run gets the same pauses.
        mModel.Reset(++mBattlesBegun);
        mBattleTime = 0;
    }
    // Update returns before this while the world is frozen, so the model's clock stands still as
    // well.
    mBattleTime += Time::deltaTime();
    mVirusPositions.clear();
    EntityManager::GetAll<VirusBase>(mViruses);
    for (VirusBase* v : mViruses)
        if (v->isAlive) mVirusPositions.push_back(v->uiPosition());
    const PlayerModel::Step step =
        mModel.Next(pos, UISpace::size(), mVirusPositions, mBattleTime, Time::deltaTime());
    GlobalData::isBattleTouchOn = step.down;
    if (!step.down) {
        // Lifted the way a finger leaves the glass: the same up event the battle screen sends.
        if (mPressed) AircraftServices::Enqueue({InputType::Up, {}});
        mPressed = false;
        return;
    }
    if (!mPressed || !Aircraft::ins->firement->IsFiring()) {
        AircraftServices::Enqueue({InputType::Down, {}});
        mPressed = true;
    }
    if (step.delta.sqrMagnitude() > 1e-6f) AircraftServices::Enqueue({InputType::Drag, step.delta});
}

void BattleBot::Gather() {
    mMap.Clear();
    const BuffProxy* buffs = BuffProxy::Ins();
    // Velocities must carry the slowdowns in force, or the map would predict things too far ahead.
    const float virusMul = GlobalData::slowDownFactor() *
                           (buffs ? buffs->Effect_Slowdown() * buffs->Effect_LiveUpVirus() : 1.0f);

    const TableConst& c = CT::table();
    EntityManager::GetAll<VirusBase>(mViruses);
    for (VirusBase* v : mViruses) {
        if (!v->isAlive) continue;
        ThreatMap::Thing t;
        t.kind = ThreatMap::Kind::Virus;
        t.position = v->uiPosition();
        const float hitMul = v->isHitSlowdown ? c.hitVirusSlowdown() : 1.0f;
        // A stunned virus is predicted to stay put. Otherwise the factors multiply: speed 200 with
        // virusMul 0.5, hitMul 0.8 and speedMul 1 gives 80 units per second.
        t.velocity = v->isStun() ? Vector2{} : v->direction * (v->speed * virusMul * hitMul * v->speedMul());
        t.radius = Reach(v->gameObject(), v->radius);
        mMap.Add(t);
    }

    EntityManager::GetAll<Bullet>(mBullets);
    for (Bullet* b : mBullets) {
        if (!b->isAlive || b->TargetTag() != Bullet::kTagAircraft) continue;
        ThreatMap::Thing t;
        t.kind = ThreatMap::Kind::EnemyBullet;
        // The map works in UI units, so the bullet's world position is converted first.
        t.position = UISpace::WorldToUI(b->rectTransform().position());
        t.velocity = b->direction * (b->speed() * GlobalData::slowDownFactor());
        t.radius = Reach(b->gameObject(), 20);
        mMap.Add(t);
    }

    EntityManager::GetAll<Buff>(mBuffs);
    // The middle of the range stands in for each buff's speed: 200 to 400 gives 300.
    const float buffSpeed = (c.buffSpeedRange().min + c.buffSpeedRange().max) * 0.5f;
    for (Buff* b : mBuffs) {
        if (!b->isAlive) continue;
        const TableBuff* row = TableBuff::Get(b->buffID);
        ThreatMap::Thing t;
        // A buff without a table row counts as bad, so the bot steers round it.
        t.kind = row && row->type() == 1 ? ThreatMap::Kind::GoodBuff : ThreatMap::Kind::BadBuff;
        t.position = b->uiPosition();
        t.velocity = b->direction() * (buffSpeed * GlobalData::slowDownFactor());
        t.radius = b->radius;
        mMap.Add(t);
    }
}

} // namespace tavrine
