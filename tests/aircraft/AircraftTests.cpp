/*
 * Checks the player's ship frame by frame: steering, trigger, crashes, revival, buff pick-ups, the
 * support drone and reset. Input is queued through AircraftServices and takes effect when a frame
 * runs, so a test queues, runs frames and then looks at the ship. Contacts work the same way: a
 * virus, bullet or buff is placed on or near the ship and the next frame reports it. Expected
 * positions are in UI units on the 1080 x 1920 field.
 */
#include "AircraftTestSupport.h"
#include "aircraft/AircraftAnimation.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/AircraftMovement.h"
#include "aircraft/AircraftSupport.h"
#include "aircraft/AircraftWeapon.h"
#include "aircraft/Bullet.h"
#include "aircraft/WeaponNone.h"
#include "battle/buffs/Buff.h"
#include "engine/render/CanvasGroup.h"
#include "services/events/EventBullet.h"

using namespace tavrine;
using namespace tavrine::test;

namespace {

// Each test starts with a ship in the middle of the field's width that has already lived through
// one frame.
class Ship : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ship = MakeShip({540, 300});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // `ship` without a check.
        ASSERT_NE(ship, nullptr);
        RunFrame(kDt);
    }
    Vector2 Pos() const { return ship->uiPosition(); }
    // Only queues the drag; the ship moves in the next frame that runs.
    static void Drag(float x, float y) { AircraftServices::Enqueue({InputType::Drag, {x, y}}); }
    static void Press(bool down) { AircraftServices::Enqueue({down ? InputType::Down : InputType::Up, {}}); }

    Buff* MakeBuff(int id, Vector2 ui) {
        Buff* b = Buff::Create();
        EXPECT_NE(b, nullptr);
        if (b) b->Reset(id, ui, {0, -1}, 0);
        return b;
    }

    Aircraft* ship = nullptr;
};

TEST_F(Ship, DragsOfAFrameAreSummedAndTheLastPressDecidesTheGun) {
    Drag(3, 0);
    Drag(2, 0);
    Press(true);
    Press(false);
    RunFrame(kDt);
    // Both drags count: 540 + 3 + 2 = 545.
    EXPECT_NEAR(Pos().x, 545, 1e-3);
    EXPECT_FALSE(ship->firement->IsFiring()) << "press then release in one frame";
    Press(false);
    Press(true);
    RunFrame(kDt);
    EXPECT_TRUE(ship->firement->IsFiring()) << "release then press in one frame";
    EXPECT_NEAR(Pos().x, 545, 1e-3) << "no drag, no move";
}

TEST_F(Ship, LimitedSpeedCutsTheDragAndDropsTheRestAndTheEdgesHold) {
    ship->movement->moveSpeedRatio = 0.5f; // 500 units a second
    Drag(100, 0);
    RunFrame(0.1);
    // At 500 units a second, 0.1 s lets 50 of the 100 units through: 540 + 50 = 590.
    EXPECT_NEAR(Pos().x, 590, 1e-2);
    RunFrame(0.1);
    EXPECT_NEAR(Pos().x, 590, 1e-2) << "the cut half is not carried over";

    ship->movement->moveSpeedRatio = 1;
    // This drag is about 7071 units long, below the limit for the frame, so it is the field's edge
    // and not the speed that stops the ship.
    Drag(-5000, -5000);
    RunFrame(0.1); // the base speed lets 10000 units through in a tenth of a second
    EXPECT_NEAR(Pos().x, 0, 1e-3);
    EXPECT_NEAR(Pos().y, 0, 1e-3);
    Drag(5000, 5000);
    RunFrame(0.1);
    EXPECT_NEAR(Pos().x, 1080, 1e-3);
    EXPECT_NEAR(Pos().y, 1920, 1e-3);
}

TEST_F(Ship, MoveLimitationBuffSlowsTheShip) {
    buffs->AddBuff(10); // move_limitation 0.5
    // The buff reaches the movement through a frame, so the speed is read only after one has run.
    RunFrame(kDt);
    EXPECT_NEAR(ship->movement->CurrentSpeed(), 500, 1e-3);
}

TEST_F(Ship, InputWhileFrozenIsThrownAway) {
    GameModeManager::Pause();
    Drag(50, 0);
    Press(true);
    // The frozen frame must empty the queue. Input kept until Resume would put the ship at 590
    // with the gun firing.
    RunFrame(kDt);
    GameModeManager::Resume();
    RunFrame(kDt);
    EXPECT_NEAR(Pos().x, 540, 1e-3);
    EXPECT_FALSE(ship->firement->IsFiring());
}

TEST_F(Ship, GunFallsSilentWhileTheBattleIsFrozen) {
    ship->firement->Fire();
    GameModeManager::Pause();
    RunFrame(kDt);
    EXPECT_FALSE(ship->firement->IsFiring());
}

TEST_F(Ship, VirusOrEnemyBulletCrashesOnlyWhenNotInvincible) {
    MakeVirus({540, 320});
    RunFrame(kDt);
    EXPECT_EQ(crashes, 1);
    EXPECT_TRUE(ship->mCrashPointPos->gameObject()->activeSelf());
    // The marker stands 40 units out although the virus's centre is only 20 units from the ship.
    EXPECT_NEAR(ship->mCrashPointPos->anchoredPosition.magnitude(), 40, 1e-3);

    ship->Revive();
    EXPECT_TRUE(ship->isInvincible);
    EXPECT_FALSE(ship->mCrashPointPos->gameObject()->activeSelf());
    MakeVirus({560, 300});
    Bullet* boss = Bullet::Create();
    // The tag names what the bullet hurts, not who fired it. With speed 0 the bullet stays where
    // it is put.
    boss->Reset({520, 310}, 0, 1, 0, {0, -1}, Bullet::kTagAircraft);
    RunFrames(2, kDt);
    EXPECT_EQ(crashes, 1) << "the revival window protects the ship";

    // Three seconds are 180 frames; the two extra ones carry the test past the end of the window.
    RunFrames(static_cast<int>(3.0 / kDt) + 2, kDt);
    EXPECT_FALSE(ship->isInvincible);
    EXPECT_FLOAT_EQ(ship->GetComponent<CanvasGroup>()->alpha, 1) << "the blinking ends opaque";

    Bullet* own = Bullet::Create();
    own->Reset({540, 290}, 0, 1, 0, {0, 1}, Bullet::kTagVirus);
    RunFrame(kDt);
    // The viruses put on the ship earlier must not count either once the window ends; it takes the
    // new bullet below to reach 2.
    EXPECT_EQ(crashes, 1) << "the ship's own bullets never hurt it";
    Bullet* second = Bullet::Create();
    second->Reset({540, 300}, 0, 1, 0, {0, -1}, Bullet::kTagAircraft);
    RunFrame(kDt);
    EXPECT_EQ(crashes, 2);
}

// A Spikelet's collider, the circle the gun's bullets hit, reaches far past its slanted sides; the ship
// is hurt where the virus is drawn. The art's corner knobs sit at (0, 97.5), (95, -77.5) and
// (-95, -77.5) on its 250-unit body, and the outline runs about 12 units outside the lines between them.
TEST_F(Ship, SpikeletHurtsTheShipWhereItIsDrawnWhileBulletsHitItsWholeCircle) {
    constexpr float kScale = 1.1f; // size 5
    const Vector2 top{0, 97.5f}, right{95, -77.5f};
    const Vector2 along = (right - top).normalized();
    // `along` runs down the right side, about (0.48, -0.88). A quarter turn anticlockwise gives
    // about (0.88, 0.48), which points away from the body.
    const Vector2 out{-along.y, along.x};
    // The middle of the side is (47.5, 10). Moved 12 outwards and scaled by 1.1, it lies about
    // (63.9, 17.3) from the virus's centre.
    const Vector2 outline = ((top + right) * 0.5f + out * 12) * kScale; // middle of the drawn right side
    // Measured once; it stays valid for the overlap check below because the ship is not moved
    // before then.
    const ColliderShape own = ship->GetComponent<Collider2D>()->worldShape();
    const Vector2 shipCentre = UISpace::WorldToUI(own.center);

    // The ship 8 units clear of the drawn side, well inside the collider's circle.
    VirusBase* v = MakeVirus(shipCentre - outline - out * (own.radius + 8));
    RunFrame(kDt);
    // Without this overlap the zero crashes below would prove nothing, since the two colliders
    // might not touch at all.
    ASSERT_TRUE(v->GetComponent<Collider2D>()->worldShape().Overlaps(own));
    EXPECT_EQ(crashes, 0) << "nothing drawn touches the ship";
    RunFrames(10, kDt);
    EXPECT_EQ(crashes, 0);

    // 16 units nearer, the side overlaps the ship by 8: hurt without leaving and entering again.
    AircraftServices::Enqueue({InputType::Drag, out * -16});
    RunFrame(kDt);
    EXPECT_EQ(crashes, 1);
    RunFrames(5, kDt);
    EXPECT_EQ(crashes, 1) << "one crash per contact";

    // A bullet beside the side, where nothing is drawn but the circle reaches, still hits.
    std::vector<VirusBase*> hits;
    // The callback writes to a local vector, so it is unsubscribed before the test ends.
    auto sub = EventBus::Subscribe<EventBullet>([&](const EventBullet& e) { hits.push_back(e.target); });
    VirusBase* far = MakeVirus({540, 1300});
    Bullet* bullet = Bullet::Create();
    ASSERT_NE(bullet, nullptr);
    bullet->Reset(Vector2{540, 1300} + outline + out * 30, 0, 1, 0, {0, 1}, Bullet::kTagVirus);
    RunFrame(kDt);
    EventBus::Unsubscribe<EventBullet>(sub);
    // Exactly one hit, and on the new virus: the first one is far away, beside the ship.
    EXPECT_EQ(hits, std::vector<VirusBase*>{far});
    EXPECT_FALSE(bullet->isAlive);
}

TEST_F(Ship, BuffIsCollectedAlsoWhileInvincible) {
    ship->Revive();
    // The buff lies on the ship, so a single frame is enough to collect it.
    Buff* good = MakeBuff(2, {540, 300});
    RunFrame(kDt);
    EXPECT_NE(buffs->GetBuff(2), nullptr);
    EXPECT_FALSE(good->isAlive);
    EXPECT_EQ(crashes, 0);
    Buff* bad = MakeBuff(10, {540, 300});
    RunFrame(kDt);
    EXPECT_NE(buffs->GetBuff(10), nullptr);
    EXPECT_FALSE(bad->isAlive);
    EXPECT_EQ(sounds, (std::vector<std::string>{"buff", "debuff"}));
    EXPECT_EQ(AircraftServices::droppedTaskProgress, 2) << "daily task 4 counted once per pick-up";
}

TEST_F(Ship, OutsideTheBattleContactsDoNothing) {
    // Leaving the battle takes every entity back and ends the battle's buffs.
    StateManager::Instance()->SetState(std::make_shared<MainState>());
    // The proxy may be gone with the battle, so the old pointer must not be used again.
    buffs = nullptr;
    // The ship from SetUp was taken back as well, so a new one is needed.
    ship = MakeShip({540, 300});
    MakeVirus({540, 300});
    Buff* buff = MakeBuff(2, {540, 300});
    RunFrame(kDt);
    EXPECT_EQ(crashes, 0);
    EXPECT_TRUE(buff->isAlive);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Ship, SupportDroneFliesWhileTheBuffLastsAndLeavesThroughTheBottom) {
    // The offset in param2 and param3, (-200, 0), has length 200, the distance expected between
    // drone and ship below.
    SetRows<TableBuff>({{{"id", 5},
                         {"nameID", "BUFF_5"},
                         {"type", 1},
                         {"icon", "buff_support"},
                         {"effect", "support"},
                         {"effectDuration", 1.0},
                         {"param1", 1.0},
                         {"param2", -200.0},
                         {"param3", 0.0}}});
    buffs->AddBuff(5);
    RunFrames(2, kDt);
    AircraftSupport* drone = ship->support();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->target, ship);
    RunFrames(60, kDt); // the drone closes to 200 units from the ship
    EXPECT_NEAR(Vector2::Distance(UISpace::WorldToUI(drone->rectTransform().position()), ship->uiPosition()),
                200, 2);
    // Only the ship is told to fire; the drone has to follow within one frame.
    ship->firement->Fire();
    RunFrame(kDt);
    EXPECT_TRUE(drone->fire()->IsFiring());

    RunFrames(30, kDt); // the buff has run out: off it flies
    EXPECT_EQ(ship->support(), nullptr);
    // The ship lets go of the drone and it stops being alive at once, but its object stays active
    // until the flight out is over. The local pointer is kept to see that.
    EXPECT_FALSE(drone->isAlive);
    RunFrames(70, kDt);
    EXPECT_FALSE(drone->gameObject()->activeSelf()) << "back in its pool after the one-second flight";
}

TEST_F(Ship, ResetGivesAFreshShipWithAnEmptyWeaponSlot) {
    ship->Revive();
    ship->firement->Fire();
    ship->Reset();
    EXPECT_FALSE(ship->isInvincible);
    EXPECT_FALSE(ship->firement->IsFiring());
    EXPECT_EQ(ship->weapon->lastWeaponType(), "WeaponNone");
    ASSERT_NE(ship->weapon->current(), nullptr);
    EXPECT_EQ(ship->weapon->current()->GetType().name(), "WeaponNone");
    EXPECT_FLOAT_EQ(ship->weapon->current()->GetUnitFill(0), 1) << "a weapon that never recharges shows full";
    // Some frames run after Reset so that anything left over from the revival would have time to
    // show.
    RunFrames(10, kDt);
    EXPECT_FALSE(ship->isInvincible) << "the old revival window was stopped";
}

} // namespace
