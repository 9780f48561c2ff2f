#include "AircraftTestSupport.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/Bullet.h"
#include "services/events/EventBullet.h"
#include "support/AllocCounter.h"

#include <algorithm>
#include <cmath>

using namespace tavrine;
using namespace tavrine::test;

namespace {

TEST(AircraftFireVolley, BulletsSideBySideKeepTheStreamNoDenserThanTheSpacing) {
    struct Case {
        float fireSpeed;
        int bullets;
        float speed;
        float duration;
    };
    // bulletVDist 100, bullet speed 2000; b = fireSpeed * 100 / 2000, rounded half to even.
    const Case cases[] = {
        {10, 1, 2000, 0.1f},      // b = 0.5 -> 0 -> at least one, at the level's speed
        {50, 2, 2500, 0.04f},     // b = 2.5 -> 2, stretched so a volley travels 100
        {70, 4, 1750, 4.0f / 70}, // b = 3.5 -> 4
        {30, 2, 1500, 2.0f / 30}, // b = 1.5 -> 2
    };
    for (const Case& c : cases) {
        AircraftFire::Volley v = AircraftFire::PlanVolley(c.fireSpeed, 2000, 100);
        EXPECT_EQ(v.bullets, c.bullets) << c.fireSpeed;
        EXPECT_NEAR(v.speed, c.speed, 1e-3) << c.fireSpeed;
        EXPECT_NEAR(v.duration, c.duration, 1e-6) << c.fireSpeed;
        if (v.bullets > 1) {
            EXPECT_NEAR(v.speed * v.duration, 100, 1e-3) << "a volley travels the spacing";
        }
    }
    // A gun without a rate or a bullet speed fires nothing instead of dividing by zero.
    EXPECT_EQ(AircraftFire::PlanVolley(0, 2000, 100).bullets, 0);
    EXPECT_EQ(AircraftFire::PlanVolley(50, 0, 100).bullets, 0);
}

TEST(BulletSprite, BossCoinBuffAndSkinDecideTheLook) {
    EXPECT_EQ(Bullet::SpriteFor(Bullet::kTagAircraft, true, 3), "bullet_boss");
    EXPECT_EQ(Bullet::SpriteFor(Bullet::kTagVirus, true, 3), "bullet_0_1_0");
    EXPECT_EQ(Bullet::SpriteFor(Bullet::kTagVirus, false, 1), "bullet_0_0_0");
    EXPECT_EQ(Bullet::SpriteFor(Bullet::kTagVirus, false, 3), "zidan2");
    EXPECT_EQ(Bullet::SpriteFor(Bullet::kTagVirus, false, 99), "zidan7")
        << "skins beyond the art keep the last";
}

class Gun : public BattleFixture {
protected:
    std::vector<Bullet*> LiveBullets() {
        std::vector<Bullet*> out;
        EntityManager::GetAll<Bullet>(out);
        std::erase_if(out, [](Bullet* b) { return !b->isAlive; });
        return out;
    }
};

TEST_F(Gun, HeldGunFiresVolleysByTheRuleWithBuffsAndTheCap) {
    struct Case {
        float fireSpeed;
        bool powerBuff;
        int bullets;
        float speed;
        float damage;
    };
    const Case cases[] = {
        {50, false, 2, 2500, 3},
        {70, true, 4, 1750, 6},   // the fire-power buff doubles the damage
        {200, false, 4, 1875, 3}, // capped at 75: b = 3.75 -> 4, 100 * 75 / 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fireSpeed);
        EntityManager::Clear();
        buffs->buffs.clear();
        if (c.powerBuff) buffs->AddBuff(2);
        RunFrame(kDt); // the proxy takes the pick-up into its effects
        figures.fireSpeed = c.fireSpeed;
        figures.bulletSpeed = 2000;
        figures.firePower = 3;
        Aircraft* ship = MakeShip({540, 300});
        ASSERT_NE(ship, nullptr);
        RunFrames(3, kDt); // a copy from the pool may still count down its last volley
        ship->firement->Fire();
        RunFrame(kDt);
        std::vector<Bullet*> shots = LiveBullets();
        ASSERT_EQ(static_cast<int>(shots.size()), c.bullets); // skin 1 has one fire point
        for (Bullet* b : shots) {
            EXPECT_NEAR(b->speed(), c.speed, 1e-2);
            EXPECT_FLOAT_EQ(b->damage(), c.damage);
            EXPECT_EQ(b->TargetTag(), "Virus");
        }
        // After the slide into their lanes the volley is centred on the fire point, 34 apart.
        RunFrames(2, kDt);
        std::vector<float> xs;
        for (Bullet* b : shots)
            xs.push_back(UISpace::WorldToUI(b->rectTransform().position()).x);
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(static_cast<int>(xs.size()), c.bullets);
        const float mid = (xs.front() + xs.back()) / 2;
        EXPECT_NEAR(mid, 540, 0.5);
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], 34, 0.5);
        ship->Recycle();
    }
}

TEST_F(Gun, PressAfterAPauseFiresAtOnceAndReleaseStopsTheGun) {
    figures.fireSpeed = 10; // one bullet per 0.1 s
    Aircraft* ship = MakeShip();
    ship->firement->Fire();
    RunFrame(kDt);
    EXPECT_EQ(LiveBullets().size(), 1u);
    RunFrames(5, kDt); // 0.083 s: not yet
    EXPECT_EQ(LiveBullets().size(), 1u);
    RunFrames(2, kDt);
    EXPECT_EQ(LiveBullets().size(), 2u);
    ship->firement->HoldFire();
    RunFrames(60, kDt);
    const size_t afterRelease = EntityManager::Count<Bullet>();
    EXPECT_EQ(afterRelease, 0u) << "released for a second: every shot has left the screen";
    ship->firement->Fire();
    RunFrame(kDt);
    EXPECT_EQ(LiveBullets().size(), 1u) << "the countdown ran out while released";
}

TEST_F(Gun, BulletHitPublishesOneHitForItsTargetAndRecycles) {
    std::vector<std::pair<VirusBase*, float>> hits;
    auto sub = EventBus::Subscribe<EventBullet>([&](const EventBullet& e) {
        hits.push_back({e.target, e.damage});
    });

    // Two viruses over each other: the bullet hurts only the first it touches.
    VirusBase* a = MakeVirus({540, 700});
    VirusBase* b = MakeVirus({540, 705});
    Bullet* bullet = Bullet::Create();
    ASSERT_NE(bullet, nullptr);
    bullet->Reset({540, 600}, 0, 7, 2000, {0, 1}, Bullet::kTagVirus);
    RunFrames(6, kDt);

    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].first == a || hits[0].first == b);
    EXPECT_FLOAT_EQ(hits[0].second, 7);
    EXPECT_FALSE(bullet->isAlive);
    EXPECT_EQ(EntityManager::Count<Bullet>(), 0);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "back in its pool";

    // A boss bullet passes through viruses without a word.
    hits.clear();
    Bullet* boss = Bullet::Create();
    boss->Reset({540, 600}, 0, 7, 2000, {0, 1}, Bullet::kTagAircraft);
    RunFrames(6, kDt);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(boss->isAlive);
    EventBus::Unsubscribe<EventBullet>(sub);
}

TEST_F(Gun, BossBulletLeavingThroughTheBottomIsRecycledBeyondTheSpacing) {
    Bullet* b = Bullet::Create();
    b->Reset({300, 50}, 0, 1, 600, {0, -1}, Bullet::kTagAircraft);
    RunFrames(15, kDt); // 0.25 s: at y = -100, not beyond it yet
    EXPECT_TRUE(b->isAlive);
    RunFrames(6, kDt);
    EXPECT_FALSE(b->isAlive);
}

TEST_F(Gun, FiringShipAllocatesNothingPerFrameOnceWarm) {
    figures.fireSpeed = 50;
    figures.bulletSpeed = 2000;
    Aircraft* ship = MakeShip({540, 300});
    ship->firement->Fire();
    // A second of fire fills the pools to the number of bullets in flight.
    RunFrames(180, kDt);
    ASSERT_GT(EntityManager::Count<Bullet>(), 20);
    const uint64_t before = AllocationCount();
    RunFrames(120, kDt);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_TRUE(ship->firement->IsFiring());
}

} // namespace
