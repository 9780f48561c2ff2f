#include "BattleFixture.h"
#include "support/AllocCounter.h"

#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "entities/viruses/ExplosionVirus.h"
#include "entities/viruses/VirusBase.h"
#include "entities/viruses/VirusCollider.h"
#include "entities/viruses/VirusDart.h"
#include "entities/viruses/VirusTriangle.h"
#include "services/events/EventBullet.h"
#include "services/events/EventVirus.h"

#include <gtest/gtest.h>

using namespace tavrine;

namespace {

constexpr Vector2 kBand{0, 600};

class Viruses : public test::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        mSub = EventBus::Subscribe<EventVirus>([this](const EventVirus& e) {
            if (e.action == EventVirus::DEAD) {
                ++deaths;
                deadHpTotal.push_back(e.value);
            } else {
                hits.push_back(e.value);
            }
        });
    }
    void TearDown() override {
        EventBus::Unsubscribe<EventVirus>(mSub);
        BattleFixture::TearDown();
    }

    template <class T = VirusTriangle>
    T* Spawn(float hp, int size, Vector2 pos, Vector2 dir, float speed = 0, int id = 1) {
        T* v = EntityManager::Create<T>();
        EXPECT_NE(v, nullptr);
        if (v) v->Reset(id, hp, size, speed, pos, dir, kBand, true);
        return v;
    }

    static void Hit(VirusBase* target, float damage) {
        EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, target, damage));
    }

    int deaths = 0;
    std::vector<float> deadHpTotal, hits;
    EventBus::SubscriptionId mSub = 0;
};

TEST_F(Viruses, BandsTurnAtTheSidesAndTopAndTheBottomWrapsToTheTop) {
    const float w = UISpace::width(), h = UISpace::height();
    struct Case {
        Vector2 pos, dir, expectDir;
    } cases[] = {
        {{124, 900}, {-0.6f, -0.8f}, {0.6f, -0.8f}},     // left band, moving left: turns right
        {{124, 900}, {0.6f, -0.8f}, {0.6f, -0.8f}},      // left band, already moving right: keeps going
        {{126, 900}, {-0.6f, -0.8f}, {-0.6f, -0.8f}},    // just outside the band
        {{w - 124, 900}, {0.6f, -0.8f}, {-0.6f, -0.8f}}, // right band
        {{500, h - 124}, {0.0f, 1.0f}, {0.0f, -1.0f}},   // top band turns a rising virus down
    };
    for (const Case& c : cases) {
        VirusBase* v = Spawn(100, 1, c.pos, c.dir);
        test::RunFrame();
        EXPECT_NEAR(v->direction.x, c.expectDir.x, 1e-5f) << c.pos.x << "," << c.pos.y;
        EXPECT_NEAR(v->direction.y, c.expectDir.y, 1e-5f) << c.pos.x << "," << c.pos.y;
        v->ForceRecycle();
    }

    // Falling out below -125 comes back at the top edge with the same x and direction.
    VirusBase* v = Spawn(100, 1, {333, -126}, {0.28f, -0.96f});
    test::RunFrame();
    EXPECT_FLOAT_EQ(v->position.x, 333);
    EXPECT_FLOAT_EQ(v->position.y, h);
    EXPECT_FLOAT_EQ(v->uiPosition().y, h);
    EXPECT_FLOAT_EQ(v->direction.y, -0.96f);
}

TEST_F(Viruses, MovesAlongItsDirectionScaledByTheSlowDownAndTheHitSlowDown) {
    VirusBase* v = Spawn(100, 1, {540, 1000}, {0, -1}, 120);
    test::RunFrame(0.5);
    EXPECT_NEAR(v->position.y, 1000 - 60, 1e-3f);
    GlobalData::isBattleTouchOn = false; // finger lifted: the world runs at noTouchSlowDown
    test::RunFrame(0.5);
    EXPECT_NEAR(v->position.y, 940 - 12, 1e-3f);
    GlobalData::isBattleTouchOn = true;
    Hit(v, 1); // recently hit: hitVirusSlowdown for hitVirusSlowdownCD of the battle clock
    test::RunFrame(0.1);
    EXPECT_NEAR(v->position.y, 928 - 12 * 0.85f, 1e-3f);
    test::RunFrames(3, 0.1);
    float y = v->position.y;
    test::RunFrame(0.1);
    EXPECT_NEAR(v->position.y, y - 12, 1e-3f);
}

TEST_F(Viruses, BuffsSlowPushAndEnlargeViruses) {
    VirusBase* v = Spawn(100, 1, {540, 1000}, {0, -1}, 100);
    BuffProxy* buffs = BuffProxy::Ins();
    buffs->AddBuff(6);   // slowdown x0.5
    buffs->AddBuff(4);   // knockback: radius x 0.12 per hit
    buffs->AddBuff(10);  // drawn one size larger
    test::RunFrame(0.5); // the proxy picks them up during this frame
    float y = v->position.y;
    test::RunFrame(0.5);
    EXPECT_NEAR(v->position.y, y - 25, 1e-3f);
    EXPECT_FLOAT_EQ(v->rectTransform().localScale.x, 0.65f);  // size scale of size 2
    EXPECT_FLOAT_EQ(v->radius, 0.5f * VirusBase::baseRadius); // the hit radius keeps its reset value
    y = v->position.y;
    Hit(v, 1);
    test::RunFrame(0.1); // still slowed by the hit; pushed up once
    EXPECT_NEAR(v->position.y, y - 100 * 0.5f * 0.85f * 0.1f + 62.5f * 0.12f, 1e-3f);
}

TEST_F(Viruses, AStunnedVirusStandsStillAndItsSkillCountdownHolds) {
    VirusBase* v = Spawn(100, 1, {540, 1000}, {0, -1}, 100, 2); // skill every 1 s
    test::RunFrame(0.5);
    EXPECT_NEAR(v->cd, 0.5f, 1e-5f);
    v->Stun(1);
    EXPECT_TRUE(v->isStun());
    float y = v->position.y;
    test::RunFrames(9, 0.1);
    EXPECT_NEAR(v->cd, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(v->position.y, y);
    test::RunFrames(2, 0.1);
    EXPECT_FALSE(v->isStun());
    EXPECT_LT(v->position.y, y);
    test::RunFrames(5, 0.1);
    EXPECT_GT(v->cd, 0.5f); // reached 0 and restarted
}

TEST_F(Viruses, ColourStepFollowsTheHitPointBandAndSetsTheKindsSprites) {
    struct Case {
        float hp;
        int step;
    } cases[] = {{600, 5}, {450, 4}, {150, 1}, {50, 0}, {1000, 5}};
    for (const Case& c : cases) {
        auto* v = Spawn<VirusDart>(c.hp, 1, {540, 900}, {0, -1}, 0, 4);
        test::RunFrame();
        EXPECT_EQ(v->colorIndex, c.step) << c.hp;
        EXPECT_EQ(v->body->spriteName(), "virus_dart_" + std::to_string(c.step));
        EXPECT_EQ(v->triangleImage1->spriteName(), "virus_shape_dart_" + std::to_string(c.step));
        EXPECT_EQ(v->triangleImage2->spriteName(), "virus_shape_dart_" + std::to_string(c.step));
        v->ForceRecycle();
    }
    // Worn down, the look steps down on the next frame.
    auto* v = Spawn<VirusDart>(600, 1, {540, 900}, {0, -1}, 0, 4);
    test::RunFrame();
    Hit(v, 400);
    test::RunFrame();
    EXPECT_EQ(v->colorIndex, 2);
    EXPECT_EQ(v->body->spriteName(), "virus_dart_2");
    EXPECT_EQ(v->hpText->text, "200");
}

TEST_F(Viruses, DamageFloorsAtZeroAndKillsExactlyOnce) {
    for (float damage : {30.0f, 45.0f}) { // exactly the remaining hit points, and more
        deaths = 0;
        VirusBase* v = Spawn(30, 1, {540, 900}, {0, -1});
        Hit(v, damage);
        EXPECT_EQ(deaths, 1);
        EXPECT_FLOAT_EQ(v->hp, 0);
        EXPECT_FALSE(v->isAlive);
        EXPECT_EQ(deadHpTotal.back(), 30);
        Hit(v, damage); // a shot still in flight
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(EntityManager::Count<VirusBase>(), 0); // size 1 does not split
    }
}

TEST_F(Viruses, HitsForAnotherTargetAreIgnored) {
    VirusBase* a = Spawn(50, 1, {300, 900}, {0, -1});
    VirusBase* b = Spawn(50, 1, {700, 900}, {0, -1});
    Hit(b, 20);
    EXPECT_FLOAT_EQ(a->hp, 50);
    EXPECT_FLOAT_EQ(b->hp, 30);
    EXPECT_EQ(hits, std::vector<float>{20});
}

TEST_F(Viruses, SplitsTenIntoFivesAndThenThrees) {
    VirusBase* big = Spawn(10, 3, {540, 900}, {0, -1}, 80);
    Hit(big, 10);
    std::vector<VirusBase*> pieces = EntityManager::GetAll<VirusBase>();
    ASSERT_EQ(pieces.size(), 2u);
    for (VirusBase* p : pieces) {
        EXPECT_FLOAT_EQ(p->hp, 5);
        EXPECT_EQ(p->size, 2);
        EXPECT_FALSE(p->isMatrix);
        EXPECT_FLOAT_EQ(p->speed, 80);
        EXPECT_NEAR(p->direction.magnitude(), 1, 1e-5f);
        EXPECT_GT(p->direction.y, 0); // both leave upward, one to each side
    }
    EXPECT_LT(pieces[0]->direction.x * pieces[1]->direction.x, 0);
    Hit(pieces[0], 5);
    std::vector<VirusBase*> after = EntityManager::GetAll<VirusBase>();
    ASSERT_EQ(after.size(), 3u);
    int threes = 0;
    for (VirusBase* p : after)
        if (p->size == 1 && p->hp == 3) ++threes;
    EXPECT_EQ(threes, 2);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(EntityManager::Count<ExplosionVirus>(), 2);
    // Every virus that left counts for the daily task.
    EXPECT_EQ(D::I()->GetDailyTaskProgress(5), 2);
}

TEST_F(Viruses, ColliderKindPushesTouchedVirusesAwayKeepingTheirSpeed) {
    Vector2 d = VirusCollider::PushedDirection({0, 0}, {3, 0}, {0, 4});
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.8f, 1e-6f);
    EXPECT_EQ(VirusCollider::PushedDirection({1, 1}, {1, 0}, {0, 1}), Vector2{});

    // Through the trigger grid: the template's colliders report the touch.
    auto* pusher = Spawn<VirusCollider>(100, 1, {500, 900}, {0, -1}, 0, 8);
    VirusBase* other = Spawn(100, 1, {600, 900}, {0, -1}, 70);
    VirusBase* shielded = Spawn(100, 1, {400, 900}, {0, -1}, 70);
    shielded->SetInvincible(true);
    test::RunFrame();
    EXPECT_GT(other->direction.x, 0.99f);
    EXPECT_FLOAT_EQ(other->speed, 70);
    EXPECT_EQ(shielded->direction, (Vector2{0, -1}));
    EXPECT_EQ(pusher->direction, (Vector2{0, -1}));
}

TEST_F(Viruses, ExactlyOneExplosionBurstShowsAndTheExplosionGoesBackToItsPool) {
    VirusBase* v = Spawn(5, 1, {540, 900}, {0, -1});
    Hit(v, 5);
    std::vector<ExplosionVirus*> booms = EntityManager::GetAll<ExplosionVirus>();
    ASSERT_EQ(booms.size(), 1u);
    int shown = 0;
    for (GameObject* p : booms[0]->particles)
        shown += p->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(booms[0]->rectTransform().localScale.x, 0.5f * 0.3f, 1e-5f);
    test::RunFrames(30, 1.0 / 60);
    EXPECT_NEAR(booms[0]->rectTransform().localScale.x, 0.5f, 1e-4f);
    test::RunFrames(30, 1.0 / 60);
    EXPECT_EQ(EntityManager::Count<ExplosionVirus>(), 0);
}

TEST_F(Viruses, AMovingVirusAllocatesNothingPerFrame) {
    ProxyManager::Unsubscribe<DataProxy>(); // its energy tick is not the virus's
    std::vector<VirusBase*> field;
    for (int i = 0; i < 8; ++i)
        field.push_back(Spawn(100 + 50 * i, 1 + i % 3, {200.0f + 80 * i, 1500}, {0.6f, -0.8f}, 300));
    // Long enough for the trigger grid's lists to reach their peak sizes.
    test::RunFrames(3000);
    const uint64_t before = test::AllocationCount();
    test::RunFrames(600); // ten seconds: bounces off both sides and wraps through the bottom
    EXPECT_EQ(test::AllocationCount() - before, 0u);
    EXPECT_EQ(EntityManager::Count<VirusBase>(), 8);
}

} // namespace
