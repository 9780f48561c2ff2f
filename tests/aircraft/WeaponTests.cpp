/*
 * Runs each weapon in a small battle world, stepped frame by frame, and checks when it fires, whom
 * it hits and what is left afterwards. SetUp turns one row per weapon into the three weapon tables
 * and subscribes to hit events, so a test can read hits, stun state and sounds after the fact.
 * Most tests either arm a ship, which must live through one frame before its weapon is read, or
 * reset a single projectile by hand to aim it exactly. Time moves only through the frame helpers,
 * so the waits are chosen to end just before or just after a due moment. The last test runs every
 * row again and counts memory allocations.
 */
#include "AircraftTestSupport.h"
#include "support/AllocCounter.h"

#include "aircraft/AircraftWeapon.h"
#include "aircraft/BattleSpace.h"
#include "aircraft/weapons/ExplosionWeaponRailgunBullet.h"
#include "aircraft/weapons/WeaponCover.h"
#include "aircraft/weapons/WeaponCoverItem.h"
#include "aircraft/weapons/WeaponLaser.h"
#include "aircraft/weapons/WeaponLaserBullet.h"
#include "aircraft/weapons/WeaponMissileBullet.h"
#include "aircraft/weapons/WeaponNormal.h"
#include "aircraft/weapons/WeaponNormalBullet.h"
#include "aircraft/weapons/WeaponRailgunBullet.h"
#include "engine/core/Log.h"
#include "services/events/EventBullet.h"
#include "tables/PathUtil.h"
#include "tables/TableCollection.h"
#include "tables/TableWeapon.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"

#include <algorithm>
#include <array>
#include <map>

using namespace tavrine;
using namespace tavrine::test;

namespace {

using Effects = std::array<float, WeaponBase::kEffectCount>;

// A failed ASSERT leaves only this function, not the test that called it, so a caller that depends
// on the rows has to check for them itself.
template <class Row> void LoadBuilt() {
    std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(PathUtil::Table(Row::kTableName));
    ASSERT_TRUE(bytes.has_value()) << Row::kTableName;
    ASSERT_TRUE(TableCollection<Row>::Load(*bytes)) << Row::kTableName;
}

// One row feeds three tables: id, type and effects go to the weapon table, damage to the power
// table and recharge to the speed table.
struct WeaponRow {
    int id;
    const char* type;
    float recharge;
    float damage;
    Effects effects;
};

// The designer's five weapons with round figures, level 1 of power and speed for each.
const WeaponRow kRows[] = {
    {1, "WeaponNormal", 2, 3, {1500, 8, 100, 2, 0}},
    {2, "WeaponLaser", 2, 4, {0, 110, 0, 0, 0}},
    {3, "WeaponMissile", 1.5f, 5, {1300, 240, 260, 0, 0}},
    {4, "WeaponRailgun", 2, 6, {2400, 180, 0.6f, 0, 0}},
    {5, "WeaponCover", 1.2f, 7, {120, 300, 0, 0, 0}},
};

class Weapons : public BattleFixture {
protected:
    // The base set-up has to come first and the subscription last, when the tables that the tests
    // read are already filled.
    void SetUp() override {
        BattleFixture::SetUp();
        TableJson weapons = TableJson::array(), power = TableJson::array(), speed = TableJson::array();
        for (const WeaponRow& r : kRows) {
            weapons.push_back({{"id", r.id},
                               {"type", r.type},
                               {"effect1", r.effects[0]},
                               {"effect2", r.effects[1]},
                               {"effect3", r.effects[2]},
                               {"effect4", r.effects[3]},
                               {"effect5", r.effects[4]},
                               {"fireSound", std::string("fire_") + r.type},
                               {"explosionSound", std::string("boom_") + r.type}});
            // Every factor is 1, so a weapon's level 1 effects equal the figures in its row and
            // tests can compare them directly.
            TableJson factors = {{"weaponId", r.id},     {"level", 1},           {"effectFactor1", 1.0},
                                 {"effectFactor2", 1.0}, {"effectFactor3", 1.0}, {"effectFactor4", 1.0},
                                 {"effectFactor5", 1.0}};
            // Each level row starts as its own copy of the factors, so damage ends up only in the
            // power row and recharge only in the speed row. The ids come from the weapon id:
            // weapon 3 gets 3001 in both tables.
            TableJson p = factors, s = factors;
            p["id"] = r.id * 1000 + 1;
            p["damage"] = r.damage;
            s["id"] = r.id * 1000 + 1;
            s["recharge"] = r.recharge;
            power.push_back(p);
            speed.push_back(s);
        }
        // Weapon 9 has a type that no template answers to, and no power or speed rows. It exists
        // for the test of an empty slot.
        weapons.push_back({{"id", 9}, {"type", "WeaponBogus"}});
        SetRows<TableWeapon>(weapons);
        SetRows<TableWeaponPowerLevel>(power);
        SetRows<TableWeaponSpeedLevel>(speed);
        // Room is taken up front because the handler below also runs while allocations are being
        // counted, where a growing vector would show up as an allocation by the weapon. Both
        // vectors get one entry per hit, so they need the same room.
        hits.reserve(4096);
        stunnedAtHit.reserve(4096);
        // The handler holds this fixture's address, so TearDown has to unsubscribe it before the
        // fixture goes away.
        mHitSub = EventBus::Subscribe<EventBullet>([this](const EventBullet& e) {
            hits.push_back(e.target);
            // What the virus is like at the moment it hears the hit.
            stunnedAtHit.push_back(e.target->isStun());
        });
    }
    void TearDown() override {
        EventBus::Unsubscribe<EventBullet>(mHitSub);
        BattleFixture::TearDown();
    }

    // The ship at `ui` carrying weapon `id`.
    WeaponBase* Arm(int id, Vector2 ui = {540, 300}) {
        // The id has to be set before the ship is made, because the slot picks its weapon from
        // these figures. The result is null when there is no ship or when the slot found no
        // template, so callers check it first.
        figures.weaponId = id;
        ship = MakeShip(ui);
        RunFrame(kDt); // wakes the ship and the weapon
        return ship ? ship->weapon->current() : nullptr;
    }
    int HitsOn(const VirusBase* v) const { return static_cast<int>(std::count(hits.begin(), hits.end(), v)); }
    int SoundCount(std::string_view name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    // Asks the entity manager afresh on each call. A list taken earlier does not follow shells
    // that are fired or recycled later.
    template <class T> std::vector<T*> Live() {
        std::vector<T*> out;
        EntityManager::GetAll<T>(out);
        return out;
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame, so a product that lands a hair
    // below a whole number does not lose one: 1.95 s gives 117 frames.
    static void RunSeconds(double s) { RunFrames(static_cast<int>(s * 60 + 0.5), kDt); }

    Aircraft* ship = nullptr;
    std::vector<VirusBase*> hits;
    std::vector<bool> stunnedAtHit;

private:
    EventBus::SubscriptionId mHitSub = 0;
};

// Compares object addresses to tell a reset in place from a replacement. The same type keeps the
// object and refills its cooldowns to the full 2 s, a new type destroys it, and a type without a
// template leaves null.
TEST_F(Weapons, SlotSwapsTheObjectOnlyWhenTheTypeChanges) {
    WeaponBase* cannons = Arm(1);
    ASSERT_NE(cannons, nullptr);
    EXPECT_EQ(cannons->GetType().name(), "WeaponNormal");
    EXPECT_FLOAT_EQ(cannons->damage, 3);
    EXPECT_EQ(cannons->effects, (Effects{1500, 8, 100, 2, 0}));

    ship->weapon->Reset(); // same type again: reset in place
    EXPECT_EQ(ship->weapon->current(), cannons);
    EXPECT_EQ(cannons->unitCD(), (std::vector<float>{2, 2})) << "both pods start empty";

    figures.weaponId = 3;
    ship->weapon->Reset();
    ASSERT_NE(ship->weapon->current(), nullptr);
    EXPECT_EQ(ship->weapon->current()->GetType().name(), "WeaponMissile");
    // The old weapon already counts as destroyed here, although no frame has run since the swap.
    EXPECT_TRUE(cannons->gameObject()->isDestroyed());

    // A type without a template leaves the slot empty but remembers the type, and says so.
    std::vector<std::string> errors;
    Log::Sink old = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    figures.weaponId = 9;
    ship->weapon->Reset();
    // The sink refers to the local error list, so the old sink has to be back before that list
    // goes out of scope.
    Log::SetSink(old);
    EXPECT_EQ(ship->weapon->current(), nullptr);
    EXPECT_EQ(ship->weapon->lastWeaponType(), "WeaponBogus");
    EXPECT_FALSE(errors.empty());
    RunSeconds(0.5); // an empty slot does nothing at all
}

TEST_F(Weapons, EveryDesignerWeaponFindsItsTemplate) {
    // The designer's own rows, as the game loads them.
    LoadBuilt<TableWeapon>();
    LoadBuilt<TableWeaponPowerLevel>();
    LoadBuilt<TableWeaponSpeedLevel>();
    // The loaders cannot end this test when they fail. Without this check an empty table would
    // skip the loop below and the test would pass without trying a weapon.
    ASSERT_FALSE(TableWeapon::GetAll().empty());
    // Templates of other subsystems this test does not register may complain; weapons may not.
    std::vector<std::string> complaints;
    Log::Sink old = Log::SetSink([&](LogLevel level, std::string_view m) {
        // Leaving out the first letter matches both "Weapon" and "weapon". Warnings count as well
        // as errors; only plain information is let through.
        if (level != LogLevel::Info && (m.find("eapon") != m.npos || m.find("Explosion") != m.npos))
            complaints.emplace_back(m);
    });
    for (const TableWeapon& row : TableWeapon::GetAll()) {
        SCOPED_TRACE(row.type());
        WeaponBase* w = Arm(row.id());
        ASSERT_NE(w, nullptr) << "no template, or none that is a weapon";
        EXPECT_EQ(w->GetType().name(), row.type());
        EXPECT_GT(w->rechargeDuration, 0) << "level 1 has its rows";
        RunSeconds(3);
        // The next pass overwrites the ship pointer, so this ship is handed back first and does
        // not go on firing beside its successor.
        ship->Recycle();
    }
    Log::SetSink(old);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

// With a recharge of 2 s the shots fall at about 2, 4 and 6 s, from alternating pods. The waits
// add up to 1.9, 2.1, 3.95, 4.15 and 6.15 s, so each count is read shortly before or after a shot
// is due.
TEST_F(Weapons, PodsFireInTurnOneShotPerRecharge) {
    auto* w = dynamic_cast<WeaponNormal*>(Arm(1));
    ASSERT_NE(w, nullptr);
    const std::string fire = "fire_WeaponNormal";
    RunSeconds(1.9);
    EXPECT_EQ(SoundCount(fire), 0) << "the first shot comes a full recharge after the start";
    EXPECT_GT(w->unit1->localScale.x, 0.9f) << "the first pod has nearly grown back";
    EXPECT_LT(w->unit2->localScale.x, 0.01f) << "the second waits its turn empty";

    RunSeconds(0.2);
    ASSERT_EQ(SoundCount(fire), 1);
    std::vector<WeaponNormalBullet*> shells = Live<WeaponNormalBullet>();
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_LT(shells[0]->position.x, 540) << "the left pod fires first";
    EXPECT_LT(shells[0]->direction.x, 0) << "and leans outward";
    // The direction has length 1 and leans by the row's second effect, 8 degrees, so its upward
    // part is cos 8°, about 0.990.
    EXPECT_NEAR(shells[0]->direction.y, std::cos(8 * math::Deg2Rad), 1e-4);

    RunSeconds(1.85);
    EXPECT_EQ(SoundCount(fire), 1);
    RunSeconds(0.2);
    ASSERT_EQ(SoundCount(fire), 2);
    shells = Live<WeaponNormalBullet>();
    ASSERT_FALSE(shells.empty());
    // The last shell in the list is taken as the newest, since the first one may still be flying.
    EXPECT_GT(shells.back()->position.x, 540) << "then the right pod";
    EXPECT_GT(shells.back()->direction.x, 0);
    RunSeconds(2);
    EXPECT_EQ(SoundCount(fire), 3);
}

TEST_F(Weapons, CannonShellPassesThroughItsHitCountPushingEachVirus) {
    // The first virus in its path is invincible: it uses up one pass but takes no hit.
    VirusBase* shield = MakeVirus({540, 600}, 1000, 1);
    shield->SetInvincible(true);
    VirusBase* a = MakeVirus({540, 900}, 1000, 1);
    VirusBase* b = MakeVirus({540, 1200}, 1000, 1);
    VirusBase* c = MakeVirus({540, 1500}, 1000, 1);
    WeaponNormalBullet* shell = WeaponNormalBullet::Create();
    ASSERT_NE(shell, nullptr);
    // The fourth effect, 3, is the number of passes. The shielded virus uses one, a and b use the
    // other two, and nothing is left for c.
    shell->Reset({540, 300}, {0, 1}, 5, {1500, 0, 100, 3, 0}, "crack");
    RunSeconds(1);

    EXPECT_EQ(HitsOn(shield), 0);
    EXPECT_EQ(HitsOn(a), 1);
    EXPECT_EQ(HitsOn(b), 1);
    EXPECT_EQ(HitsOn(c), 0) << "the third pass was the last";
    EXPECT_FALSE(shell->isAlive);
    EXPECT_EQ(SoundCount("crack"), 1);
    // Struck from below, each is sent on upward, away from the shell.
    EXPECT_GT(a->direction.y, 0.9f);
    EXPECT_GT(b->direction.y, 0.9f);
    EXPECT_EQ(shield->direction, Vector2{}) << "an invincible virus is not pushed either";
}

// Tries both sides of the limit, half a unit apart from it. For a radius of 50 the reach would be
// 2 * 50 + 90 = 190, so 189.5 hits and 190.5 misses.
TEST_F(Weapons, AreaHitReachesTwoRadiiPlusTheBlast) {
    VirusBase* v = MakeVirus({500, 1000}, 1000, 1);
    const float r = v->radius, blast = 90;
    struct Case {
        float dist;
        bool hit;
    } cases[] = {{0, true}, {r, true}, {2 * r + blast - 0.5f, true}, {2 * r + blast + 0.5f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(WeaponBulletBase::InArea(*v, {500 + c.dist, 1000}, blast), c.hit) << c.dist;
    v->SetInvincible(true);
    // The distance is now 0, which hit in the table above, so only the virus's state can turn the
    // answer to false. The same holds for the recycled virus below.
    EXPECT_FALSE(WeaponBulletBase::InArea(*v, {500, 1000}, blast));
    v->SetInvincible(false);
    v->ForceRecycle();
    EXPECT_FALSE(WeaponBulletBase::InArea(*v, {500, 1000}, blast));
}

TEST_F(Weapons, RailSlugStunsThenHitsEveryVirusInItsBlast) {
    // Measured from the first virus, the reach is two radii plus 90, which is half of the slug's
    // second effect, 180. The neighbour at two radii plus 80 lies inside and the one at two radii
    // plus 100 lies outside.
    VirusBase* first = MakeVirus({540, 800}, 1000, 1);
    VirusBase* near = MakeVirus({540 + 2 * first->radius + 80, 800}, 1000, 1); // inside the 90 blast radius
    VirusBase* far = MakeVirus({540 + 2 * first->radius + 100, 800}, 1000, 1);
    WeaponRailgunBullet* slug = WeaponRailgunBullet::Create();
    ASSERT_NE(slug, nullptr);
    slug->Reset({540, 300}, {0, 1}, 6, {2400, 180, 0.6f, 0, 0}, "zap");
    RunSeconds(0.3);

    EXPECT_EQ(HitsOn(first), 1);
    EXPECT_EQ(HitsOn(near), 1);
    EXPECT_EQ(HitsOn(far), 0);
    EXPECT_FALSE(far->isStun());
    // all_of is true for an empty list, so without this check the next one would pass even if
    // nothing had been hit.
    ASSERT_FALSE(stunnedAtHit.empty());
    // The flags were taken inside the hit handler, so they show the order of stun and hit, which
    // the state after the run could not.
    EXPECT_TRUE(std::all_of(stunnedAtHit.begin(), stunnedAtHit.end(), [](bool s) { return s; }))
        << "the stun lands before the hit";
    EXPECT_TRUE(first->isStun());
    EXPECT_FALSE(slug->isAlive);
    EXPECT_EQ(SoundCount("zap"), 1);
    EXPECT_EQ(EntityManager::Count<ExplosionWeaponRailgunBullet>(), 1);
}

// The way round is measured across the ±180 seam, and the result is not wrapped back. From 170 to
// -170 is a turn of +20, within the step of 30, and gives 190. From -170 to 170 is a turn of -20,
// cut to -5, and gives -175.
TEST(MissileTurn, TurnsTheShortWayByAtMostTheStep) {
    struct Case {
        float from, to, step, want;
    } cases[] = {
        {0, 90, 10, 10},      {0, -90, 10, -10},    {0, 5, 10, 5},
        {170, -170, 30, 190}, {-170, 170, 5, -175}, {30, 30, 5, 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WeaponMissileBullet::TurnToward(c.from, c.to, c.step), c.want, 1e-3)
            << c.from << " -> " << c.to;
}

TEST_F(Weapons, MissileHomesOnTheWeakestAndFliesStraightOnceItDies) {
    // The strong virus is slightly nearer to the start, 340 to the side against 410 at the same
    // height, so a missile that chose by distance would pick the wrong one.
    VirusBase* strong = MakeVirus({200, 1500}, 50, 1);
    VirusBase* weak = MakeVirus({950, 1500}, 5, 1);
    WeaponMissileBullet* m = WeaponMissileBullet::Create();
    ASSERT_NE(m, nullptr);
    m->Reset({540, 300}, {0, 1}, 5, {1300, 240, 260, 0, 0}, "bang");
    EXPECT_EQ(m->target(), weak) << "picked on the reset's own step";
    RunSeconds(0.3);
    EXPECT_GT(m->direction.x, 0.3f) << "turning right toward the weak one";
    // The picture points up at angle 0 and turns counter-clockwise for positive angles, hence the
    // minus on x: a heading straight to the right, (1, 0), gives -90 degrees.
    EXPECT_NEAR(m->rectTransform().localEulerAngles.z,
                std::atan2(-m->direction.x, m->direction.y) * math::Rad2Deg, 1e-3);

    // The target dies; its pooled copy comes straight back as a fresh virus in the missile's way.
    weak->ForceRecycle();
    MakeVirus({100, 1900}, 1, 1);
    // The new virus can have the same address as the dead one, so comparing pointers alone would
    // take it for the old target. The answer has to be null at once, before another frame runs.
    EXPECT_EQ(m->target(), nullptr);
    const Vector2 heading = m->direction;
    RunSeconds(0.3);
    EXPECT_NEAR(m->direction.x, heading.x, 1e-5) << "straight on, no new target";
    EXPECT_EQ(m->target(), nullptr);
    EXPECT_EQ(HitsOn(strong), 0);
    RunSeconds(2);
    EXPECT_FALSE(m->isAlive) << "gone through the edge";
    // No hit at all shows that the missile ended by leaving the field and not by striking
    // something.
    EXPECT_TRUE(hits.empty());
}

TEST_F(Weapons, MissileBlastsOnContactAndWaitsForATargetOnAnEmptyField) {
    WeaponMissileBullet* m = WeaponMissileBullet::Create();
    m->Reset({540, 300}, {0, 1}, 5, {1300, 240, 260, 0, 0}, "bang");
    RunSeconds(0.2);
    // An empty field does not use up the pick; it is made on a later step, once there are viruses.
    // After that it is final, as the test above shows for a target that dies.
    EXPECT_FALSE(m->hasPicked());
    VirusBase* a = MakeVirus({700, 900}, 40, 1);
    // Both have the same health, so the missile may go for either. They stand within each other's
    // blast reach, two radii plus 60 against two radii plus 120, so both should be hit in either
    // case.
    VirusBase* b =
        MakeVirus({700 + 2 * a->radius + 60, 900}, 40, 1); // within two radii plus 120 of the blast
    RunSeconds(3);
    EXPECT_TRUE(m->hasPicked());
    EXPECT_FALSE(m->isAlive);
    EXPECT_EQ(HitsOn(a), 1);
    EXPECT_EQ(HitsOn(b), 1);
    EXPECT_EQ(SoundCount("bang"), 1);
}

TEST_F(Weapons, LaserStrikesItsColumnAboveTheMuzzleOnceAfterTheCharge) {
    auto* laser = dynamic_cast<WeaponLaser*>(Arm(2, {540, 700}));
    ASSERT_NE(laser, nullptr);
    const Vector2 muzzle = BattleSpace::UIPos(*laser->firement);
    // Half the beam (55) plus a radius decides the column.
    VirusBase* above = MakeVirus({muzzle.x, 1500}, 1000, 1);
    const float reach = 55 + above->radius;
    // One unit inside the limit on the right, and one unit outside it on the left for the next
    // virus. With a radius of 50 the reach is 105, so the offsets are 104 and 106.
    VirusBase* edge = MakeVirus({muzzle.x + reach - 1, 1200}, 1000, 1);
    VirusBase* beside = MakeVirus({muzzle.x - reach - 1, 1200}, 1000, 1);
    VirusBase* below = MakeVirus({muzzle.x, muzzle.y - 300}, 1000, 1);
    ship->isInvincible = true; // the one below sits on the ship

    // The charge starts at 2 s, the beam stands at 2.5 s and the strike comes at 2.7 s. The waits
    // stop at 1.95, 2.05, 2.55, 2.65 and 2.75 s, on either side of each of these moments.
    RunSeconds(1.95);
    EXPECT_EQ(SoundCount("fire_WeaponLaser"), 0);
    RunSeconds(0.1); // the unit is ready 2 s after the start and begins to charge
    EXPECT_EQ(SoundCount("fire_WeaponLaser"), 1);
    EXPECT_EQ(laser->pendingBeams(), 1);
    RunSeconds(0.5); // the beam stands 0.5 s later
    EXPECT_EQ(EntityManager::Count<WeaponLaserBullet>(), 1);
    EXPECT_EQ(SoundCount("boom_WeaponLaser"), 1);
    RunSeconds(0.1);
    EXPECT_TRUE(hits.empty()) << "the strike waits 0.2 s into the beam";
    RunSeconds(0.1);
    EXPECT_EQ(HitsOn(above), 1);
    EXPECT_EQ(HitsOn(edge), 1);
    EXPECT_EQ(HitsOn(beside), 0);
    EXPECT_EQ(HitsOn(below), 0);
    RunSeconds(0.5);
    EXPECT_EQ(hits.size(), 2u) << "one strike per beam";
    EXPECT_EQ(EntityManager::Count<WeaponLaserBullet>(), 0) << "the beam closed";
    RunSeconds(2);
    EXPECT_EQ(HitsOn(above), 2) << "the next beam";
}

TEST_F(Weapons, ShieldOrbsWaitForAVirusStrikeOnceAndRefillInTurn) {
    auto* cover = dynamic_cast<WeaponCover*>(Arm(5, {540, 600}));
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(cover->units.size(), 18u);
    // Refilling 18 orbs one after another at 1.2 s each would take 21.6 s. All of them are ready
    // after 3 s, so the first fill does not go in turn as later refills do.
    RunSeconds(3);
    EXPECT_TRUE(std::all_of(cover->units.begin(), cover->units.end(), [](auto* o) { return o->isReady; }));
    EXPECT_EQ(SoundCount("fire_WeaponCover"), 0) << "ready orbs do not fire by themselves";
    EXPECT_TRUE(hits.empty());

    // An invincible virus in the ring is left alone; a plain one is struck.
    Vector2 orb = BattleSpace::UIPos(cover->units[0]->rectTransform());
    // Placed 40 units beyond the orb on the line from the ship, so that a push away from the orb
    // is also a push away from the ship.
    VirusBase* armoured = MakeVirus(orb + (orb - Vector2{540, 600}).normalized() * 40, 1000, 1);
    armoured->SetInvincible(true);
    RunFrames(2, kDt);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(std::all_of(cover->units.begin(), cover->units.end(), [](auto* o) { return o->isReady; }));
    armoured->ForceRecycle();

    // The position is read again because the orbs may have moved during the frames since the first
    // reading.
    orb = BattleSpace::UIPos(cover->units[0]->rectTransform());
    VirusBase* v = MakeVirus(orb + (orb - Vector2{540, 600}).normalized() * 40, 1000, 1);
    RunFrames(2, kDt);
    // Neighbouring orbs may reach the same virus, so the number of hits is not fixed. It is
    // compared with the number of spent orbs instead.
    const int struck = HitsOn(v);
    ASSERT_GE(struck, 1);
    const int spent = static_cast<int>(
        std::count_if(cover->units.begin(), cover->units.end(), [](auto* o) { return !o->isReady; }));
    EXPECT_EQ(spent, struck) << "each orb strikes once and is spent";
    EXPECT_GT(Vector2::Dot(v->direction, (v->position - Vector2{540, 600}).normalized()), 0.5f)
        << "pushed outward, away from the orbs";
    v->ForceRecycle();

    // Refills run one after another, so the wait grows with the number spent: 3 orbs need 3.6 s,
    // plus 0.5 s to spare. The virus was recycled first, or refilled orbs would be spent on it
    // again.
    RunSeconds(1.2 * spent + 0.5);
    EXPECT_TRUE(std::all_of(cover->units.begin(), cover->units.end(), [](auto* o) { return o->isReady; }));
    EXPECT_EQ(SoundCount("fire_WeaponCover"), spent) << "each refilled orb chimes once";
}

// The shape flips only at step 3, where touch goes from on to off. Touching down, holding and
// staying off leave it as it is.
TEST_F(Weapons, LiftingTheFingerTogglesTheShieldShape) {
    auto* cover = dynamic_cast<WeaponCover*>(Arm(5));
    ASSERT_NE(cover, nullptr);
    const bool steps[] = {false, true, true, false, false};
    const int shapes[] = {1, 1, 1, 0, 0};
    for (size_t i = 0; i < std::size(steps); ++i) {
        GlobalData::isBattleTouchOn = steps[i];
        RunFrame(kDt);
        EXPECT_EQ(cover->shape, shapes[i]) << "step " << i;
    }
    // The fan: the inner row spreads from -50 to 50 degrees, the outer row sits further out.
    Vector2 pos;
    float rot = 0;
    // Layout is a plain calculation that writes the place and the angle into its last two
    // arguments, so no orb is needed. For a size of 300, orb 0 of the fan sits at 150 and orb 12
    // at 225.
    WeaponCoverItem::Layout(1, 0, 300, pos, rot);
    EXPECT_NEAR(rot, -50, 1e-4);
    EXPECT_NEAR(pos.magnitude(), 150, 1e-3);
    WeaponCoverItem::Layout(1, 12, 300, pos, rot);
    EXPECT_NEAR(rot, 50, 1e-4);
    EXPECT_NEAR(pos.magnitude(), 225, 1e-3);
    WeaponCoverItem::Layout(0, 10, 300, pos, rot);
    EXPECT_NEAR(rot, 40, 1e-4);
    EXPECT_NEAR(pos.magnitude(), 170, 1e-3);
}

TEST_F(Weapons, EveryWeaponFightsWithoutAllocatingOnceWarm) {
    for (const WeaponRow& row : kRows) {
        SCOPED_TRACE(row.type);
        ASSERT_NE(Arm(row.id, {540, 400}), nullptr);
        // Viruses that never die, in reach of every weapon.
        std::vector<VirusBase*> viruses;
        for (int i = 0; i < 6; ++i)
            viruses.push_back(MakeVirus({340.0f + 80 * i, 620.0f + 150 * (i % 3)}, 1e9f, 1));
        // Gives the pools and buffers time to reach their working size, so that the counted
        // stretch sees only steady fighting.
        RunSeconds(8);
        const size_t before = hits.size();
        // The fixture's recorder keeps every sound's name; here sounds are only heard.
        AircraftServices::SoundSpy recorder = AircraftServices::soundSpy;
        AircraftServices::soundSpy = [](std::string_view) {};
        // The count starts after the sound recorder has been swapped and is read before it is put
        // back, so the swap itself stays out of the figure.
        const uint64_t allocations = AllocationCount();
        RunSeconds(6);
        EXPECT_EQ(AllocationCount() - allocations, 0u);
        AircraftServices::soundSpy = recorder;
        EXPECT_GT(hits.size(), before) << "it kept hitting";
        for (VirusBase* v : viruses)
            v->ForceRecycle();
        ship->Recycle();
        // clear() keeps the memory reserved in SetUp, so the next weapon starts with the same
        // room.
        hits.clear();
        stunnedAtHit.clear();
    }
}

} // namespace
