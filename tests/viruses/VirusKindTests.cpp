#include "BattleFixture.h"
#include "support/AllocCounter.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftMovement.h"
#include "aircraft/AircraftTypes.h"
#include "app/StateManager.h"
#include "app/states/BattleState.h"
#include "engine/core/EventBus.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/UISystem.h"
#include "entities/viruses/CureLine.h"
#include "entities/viruses/VirusCure.h"
#include "entities/viruses/VirusDefense.h"
#include "entities/viruses/VirusExpand.h"
#include "entities/viruses/VirusRecover.h"
#include "entities/viruses/VirusSlower.h"
#include "entities/viruses/VirusSpeed.h"
#include "entities/viruses/VirusSwallow.h"
#include "entities/viruses/VirusTriangle.h"
#include "services/events/EventBullet.h"
#include "services/events/EventVirus.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavrine;

namespace {

constexpr Vector2 kBand{0, 600};
constexpr float kR1 = 0.5f * VirusBase::baseRadius; // radius of a size 1 virus with these constants

class VirusKinds : public test::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        mSub = EventBus::Subscribe<EventVirus>([this](const EventVirus& e) {
            if (e.action == EventVirus::DEAD) ++deaths;
        });
    }
    void TearDown() override {
        EventBus::Unsubscribe<EventVirus>(mSub);
        BattleFixture::TearDown();
    }

    template <class T = VirusTriangle>
    T* Spawn(int id, float hp, int size, Vector2 pos, Vector2 dir = {0, -1}, float speed = 0) {
        T* v = EntityManager::Create<T>();
        EXPECT_NE(v, nullptr);
        if (v) v->Reset(id, hp, size, speed, pos, dir, kBand, true);
        return v;
    }

    // Fires the virus's skill on the next frame.
    static void TriggerSkill(VirusBase* v) {
        v->cd = 1e-4f;
        test::RunFrame();
    }

    static void MoveTo(VirusBase* v, Vector2 pos) {
        v->position = pos;
        test::RunFrame(); // still viruses write their position every frame
    }

    // Swallowing happens only inside a battle.
    static void EnterBattle() {
        StateManager::Instance()->SetState(std::make_shared<BattleState>());
        GameModeManager::InitMode<GameMode>();
        GameModeManager::Begin();
    }

    int deaths = 0;
    EventBus::SubscriptionId mSub = 0;
};

TEST_F(VirusKinds, SwallowerTakesOnlyStrictlySmallerNonSwallowersWhileItsWindowIsOpen) {
    EnterBattle();
    struct Case {
        const char* what;
        bool swallower, invincible, window;
        int size;
        bool swallowed;
    } cases[] = {
        {"smaller", false, false, true, 2, true},           {"equal size", false, false, true, 3, false},
        {"smaller swallower", true, false, true, 1, false}, {"invincible", false, true, true, 1, false},
        {"window shut", false, false, false, 1, false},
    };
    for (const Case& c : cases) {
        auto* eater = Spawn<VirusSwallow>(14, 100, 3, {300, 900});
        VirusBase* victim = c.swallower
                                ? static_cast<VirusBase*>(Spawn<VirusSwallow>(14, 40, c.size, {800, 900}))
                                : Spawn(1, 40, c.size, {800, 900});
        victim->SetInvincible(c.invincible);
        if (c.window) TriggerSkill(eater); // nothing touches it yet: the window stays open
        EXPECT_EQ(eater->isChecking(), c.window) << c.what;
        EXPECT_EQ(eater->TrySwallow(victim), c.swallowed) << c.what;
        EXPECT_EQ(victim->isAlive, !c.swallowed) << c.what;
        EXPECT_EQ(eater->isDigesting(), c.swallowed) << c.what;
        EntityManager::Clear();
    }
    // The window lasts 0.2 s of real time, whatever the battle's slow-down.
    GlobalData::isBattleTouchOn = false;
    auto* eater = Spawn<VirusSwallow>(14, 100, 3, {300, 900});
    TriggerSkill(eater);
    test::RunFrames(12);
    EXPECT_FALSE(eater->isChecking());
    EXPECT_FALSE(eater->TrySwallow(Spawn(1, 40, 1, {800, 900})));
    EXPECT_EQ(deaths, 0);
}

TEST_F(VirusKinds, SwallowerTakesWhatTouchesItDuringTheWindowAndNothingOutsideABattle) {
    // Outside a battle (a virus-book picture, say) nothing is eaten.
    auto* idle = Spawn<VirusSwallow>(14, 100, 3, {300, 900});
    VirusBase* near = Spawn(1, 40, 1, {340, 900});
    test::RunFrame();
    TriggerSkill(idle);
    EXPECT_TRUE(near->isAlive);
    EntityManager::Clear();

    EnterBattle();
    // Already touching when the window opens.
    auto* eater = Spawn<VirusSwallow>(14, 100, 3, {300, 900});
    VirusBase* touching = Spawn(1, 40, 2, {340, 900});
    test::RunFrame();
    TriggerSkill(eater);
    EXPECT_FALSE(touching->isAlive);
    EXPECT_TRUE(eater->isDigesting());
    EntityManager::Clear();

    // Arriving while it is open, through the trigger grid.
    eater = Spawn<VirusSwallow>(14, 100, 3, {300, 900});
    VirusBase* arriving = Spawn(1, 40, 1, {800, 900});
    TriggerSkill(eater);
    ASSERT_TRUE(eater->isChecking());
    MoveTo(arriving, {350, 900});
    EXPECT_FALSE(arriving->isAlive);
    EXPECT_TRUE(eater->isDigesting());
    EXPECT_EQ(deaths, 0); // swallowed whole: no death, no coins, no pieces
    EXPECT_EQ(EntityManager::Count<VirusBase>(), 1);
}

TEST_F(VirusKinds, DigestingSwallowerStandsStillUntouchableThenBudsACopyLeavingTheOtherWay) {
    EnterBattle();
    auto* eater = Spawn<VirusSwallow>(14, 100, 3, {300, 900}, {0.6f, -0.8f}, 90);
    VirusBase* victim = Spawn(1, 40, 2, {900, 1500}, {0, -1}, 170);
    TriggerSkill(eater);
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, eater, 30));
    const int taskBefore = D::I()->GetDailyTaskProgress(5);
    ASSERT_TRUE(eater->TrySwallow(victim));
    EXPECT_EQ(D::I()->GetDailyTaskProgress(5), taskBefore + 1); // it left the field all the same

    test::RunFrame();
    const Vector2 at = eater->position;
    EXPECT_TRUE(eater->isInvincible);
    EXPECT_FALSE(eater->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_FALSE(eater->hpText->enabled());
    test::RunFrames(60); // 1 s of the 2.5 s digestion
    EXPECT_EQ(eater->position, at);
    EXPECT_EQ(EntityManager::Count<VirusSwallow>(), 1);

    test::RunFrames(95); // done
    EXPECT_FALSE(eater->isDigesting());
    EXPECT_FALSE(eater->isInvincible);
    EXPECT_TRUE(eater->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(eater->hpText->enabled());
    std::vector<VirusSwallow*> all = EntityManager::GetAll<VirusSwallow>();
    ASSERT_EQ(all.size(), 2u);
    VirusSwallow* copy = all[0] == eater ? all[1] : all[0];
    EXPECT_FLOAT_EQ(copy->hp, 70);
    EXPECT_FLOAT_EQ(copy->hpTotal, 70);
    EXPECT_EQ(copy->size, 3);
    EXPECT_FLOAT_EQ(copy->speed, 170);
    EXPECT_FALSE(copy->isMatrix);
    EXPECT_NEAR(copy->direction.x, -0.6f, 1e-6f);
    EXPECT_NEAR(copy->direction.y, 0.8f, 1e-6f);
    const Vector2 before = eater->position;
    test::RunFrame();
    EXPECT_NE(eater->position, before); // moving again
}

TEST_F(VirusKinds, SwallowerPooledCopyStartsANewLifeWithoutTheOldDigestion) {
    EnterBattle();
    auto* eater = Spawn<VirusSwallow>(14, 100, 3, {300, 900});
    TriggerSkill(eater);
    ASSERT_TRUE(eater->TrySwallow(Spawn(1, 40, 1, {800, 900})));
    eater->ForceRecycle();
    auto* again = Spawn<VirusSwallow>(14, 100, 3, {300, 900});
    ASSERT_EQ(again, eater); // the same pooled object
    EXPECT_FALSE(again->isDigesting());
    EXPECT_FALSE(again->isInvincible);
    test::RunFrames(200);
    EXPECT_EQ(EntityManager::Count<VirusSwallow>(), 1);
}

class Slowers : public VirusKinds {
protected:
    void SetUp() override {
        VirusKinds::SetUp();
        UISystem::RegisterTypes();
        RegisterAircraftTypes();
        std::ifstream in(TAVRINE_SOURCE_DIR "/content/entities/Aircraft.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(EntityManager::AddTemplate(Prefab::FromText(text.str(), "Aircraft")));
        ship = Aircraft::Create();
        ASSERT_NE(ship, nullptr);
        ship->Reset();
        ship->rectTransform().SetPosition(UISpace::UIToWorld({540, 300}));
        test::RunFrame();
        head = ship->headPosition();
    }

    // A still slower whose edge is `d` above the ship's nose.
    VirusSlower* SlowerAt(int id, float d, float dx = 0) {
        return Spawn<VirusSlower>(id, 100, 1, PosAt(d, dx));
    }
    Vector2 PosAt(float d, float dx = 0) const {
        float up = std::sqrt((d + kR1) * (d + kR1) - dx * dx);
        return head + Vector2{dx, up};
    }
    float ratio() const { return ship->movement->moveSpeedRatio; }

    Aircraft* ship = nullptr;
    Vector2 head{};
};

TEST_F(Slowers, TwoSlowersStackAndGiveBackExactlyTheirShares) {
    struct Case {
        int id;
        float share;
    } cases[] = {{10, 0.5f}, {16, 0.2f}}; // 0.2: dividing back one by one leaves 1.00000012
    for (const Case& c : cases) {
        const float k = 1 - c.share;
        // Released one by one, in either order, by leaving or by dying.
        for (bool firstLeaves : {true, false}) {
            VirusSlower* a = SlowerAt(c.id, 250);
            VirusSlower* b = SlowerAt(c.id, 200, 150);
            test::RunFrame();
            ASSERT_TRUE(a->isSlow() && b->isSlow()) << c.share;
            EXPECT_FLOAT_EQ(ratio(), k * k) << c.share;
            if (firstLeaves) {
                MoveTo(a, PosAt(430));
                EXPECT_FLOAT_EQ(ratio(), k);
                EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, b, 100));
            } else {
                b->ForceRecycle();
                EXPECT_FLOAT_EQ(ratio(), k);
                MoveTo(a, PosAt(430));
            }
            EXPECT_EQ(ratio(), 1.0f) << c.share << " " << firstLeaves;
            EntityManager::Clear();
            ship = Aircraft::Create();
            ship->Reset();
            ship->rectTransform().SetPosition(UISpace::UIToWorld({540, 300}));
            test::RunFrame();
        }
    }
    // The end of a battle clears the field with the ship's copy already back in its pool.
    SlowerAt(10, 100);
    SlowerAt(16, 100, 80);
    test::RunFrame();
    AircraftMovement* movement = ship->movement;
    EXPECT_LT(movement->moveSpeedRatio, 0.5f);
    EntityManager::Clear();
    EXPECT_EQ(movement->moveSpeedRatio, 1.0f);
}

TEST_F(Slowers, TetherHoldsBetweenStartAndReleaseDistancesAndItsBeamReachesTheNose) {
    VirusSlower* s = SlowerAt(10, 300); // between 260 and 420: not yet
    test::RunFrame();
    EXPECT_FALSE(s->isSlow());
    EXPECT_FALSE(s->line->gameObject()->activeSelf());
    MoveTo(s, PosAt(255, 120));
    EXPECT_TRUE(s->isSlow());
    MoveTo(s, PosAt(410, -200)); // drifting away but within 420: still held
    EXPECT_TRUE(s->isSlow());
    EXPECT_FLOAT_EQ(ratio(), 0.5f);

    // The beam runs from the virus's centre to the nose.
    ASSERT_TRUE(s->line->gameObject()->activeInHierarchy());
    const Vector2 end = s->line->localToWorld().Apply({0, -s->line->sizeDelta.y});
    const Vector2 nose = UISpace::UIToWorld(head);
    EXPECT_NEAR(end.x, nose.x, 0.5f);
    EXPECT_NEAR(end.y, nose.y, 0.5f);

    MoveTo(s, PosAt(421));
    EXPECT_FALSE(s->isSlow());
    EXPECT_FALSE(s->line->gameObject()->activeSelf());
    EXPECT_EQ(ratio(), 1.0f);
}

TEST_F(VirusKinds, CureLinksWithinLinkDistanceKeepsLinksUntilUnlinkDistanceAndHealsThem) {
    const Vector2 c{540, 900};
    // Edge distances from a size 1 healer to size 1 viruses straight to its right.
    auto at = [&](float d) { return c + Vector2{d + 2 * kR1, 0}; };
    VirusTriangle* near = Spawn(1, 100, 1, at(250));
    VirusTriangle* far = Spawn(1, 100, 1, at(300) + Vector2{0, 400});
    VirusCure* otherHealer = Spawn<VirusCure>(12, 100, 1, c + Vector2{0, -200});
    auto* cure = Spawn<VirusCure>(12, 100, 1, c);
    // Linked at once on reset, before any frame.
    EXPECT_TRUE(cure->IsLinked(near));
    EXPECT_FALSE(cure->IsLinked(far));
    EXPECT_FALSE(cure->IsLinked(otherHealer));
    EXPECT_FALSE(cure->IsLinked(cure));
    EXPECT_EQ(cure->linkCount(), 1);

    MoveTo(near, at(410)); // beyond the link distance, within the unlink one: kept
    EXPECT_TRUE(cure->IsLinked(near));
    MoveTo(far, at(300)); // 300 > 260: never linked
    EXPECT_FALSE(cure->IsLinked(far));
    MoveTo(far, at(259));
    EXPECT_TRUE(cure->IsLinked(far));
    MoveTo(near, at(421));
    EXPECT_FALSE(cure->IsLinked(near));

    // One line per link, in the colours of both hit-point steps.
    int shown = 0;
    for (CureLine* line : cure->lines())
        shown += line->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1);

    // Heals the share of each patient's total, never past it; unlinked ones get nothing.
    far->hp = 50;
    near->hp = 50;
    TriggerSkill(cure);
    EXPECT_FLOAT_EQ(far->hp, 58);
    EXPECT_FLOAT_EQ(near->hp, 50);
    far->hp = 97;
    TriggerSkill(cure);
    EXPECT_FLOAT_EQ(far->hp, 100);

    // A linked virus that dies and whose pooled copy comes back elsewhere is not the same patient.
    far->ForceRecycle();
    VirusTriangle* reborn = Spawn(1, 100, 1, at(300) + Vector2{0, 300});
    ASSERT_EQ(reborn, far);
    test::RunFrame();
    EXPECT_FALSE(cure->IsLinked(reborn));
    EXPECT_EQ(cure->linkCount(), 0);
}

TEST_F(VirusKinds, ExpandingGrowsItsHitAreaWithItsLookAndIgnoresTheEnlargingBuff) {
    auto* v = Spawn<VirusExpand>(9, 100, 1, {540, 900});
    BuffProxy::Ins()->AddBuff(10); // boost_virus: others are drawn a size larger
    VirusBase* plain = Spawn(1, 100, 1, {200, 500});
    test::RunFrames(2);
    EXPECT_FLOAT_EQ(plain->rectTransform().localScale.x, 0.65f);
    EXPECT_FLOAT_EQ(v->rectTransform().localScale.x, 0.5f);
    // Nor does the hurt shake change it.
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, v, 1));
    test::RunFrames(3);
    EXPECT_FLOAT_EQ(v->rectTransform().localScale.x, 0.5f);

    const float normalRadius = v->GetComponent<CircleCollider2D>()->worldShape().radius;
    TriggerSkill(v);
    test::RunFrames(40);
    EXPECT_TRUE(v->isExpanded());
    EXPECT_NEAR(v->rectTransform().localScale.x, 0.8f, 1e-4f);
    EXPECT_NEAR(v->GetComponent<CircleCollider2D>()->worldShape().radius, normalRadius * 1.6f, 1e-2f);
    EXPECT_FLOAT_EQ(v->radius, kR1); // distances between viruses keep the size class

    test::RunFrames(120); // 2 s after the skill: shrinks back
    EXPECT_FALSE(v->isExpanded());
    EXPECT_NEAR(v->rectTransform().localScale.x, 0.5f, 1e-4f);

    // Recycled mid-swell, the pooled copy comes back at its normal size.
    TriggerSkill(v);
    test::RunFrames(5);
    v->ForceRecycle();
    auto* again = Spawn<VirusExpand>(9, 100, 1, {540, 900});
    ASSERT_EQ(again, v);
    test::RunFrames(40);
    EXPECT_FLOAT_EQ(again->rectTransform().localScale.x, 0.5f);
}

TEST_F(VirusKinds, SpeedBurstsAtItsSkillForItsDurationWhileItsBladesSpinApart) {
    auto* v = Spawn<VirusSpeed>(5, 100, 1, {540, 1500}, {0, -1}, 100);
    test::RunFrame();
    float y = v->position.y;
    test::RunFrame(0.1);
    EXPECT_NEAR(v->position.y, y - 10, 1e-3f);
    EXPECT_FLOAT_EQ(v->rotSpeed(), VirusSpeed::kIdleRotSpeed);

    TriggerSkill(v);
    EXPECT_TRUE(v->isBursting());
    y = v->position.y;
    const float r1 = v->rot1->localEulerAngles.z, r2 = v->rot2->localEulerAngles.z;
    test::RunFrame(0.1);
    EXPECT_NEAR(v->position.y, y - 25, 1e-3f);
    EXPECT_FLOAT_EQ(v->rotSpeed(), VirusSpeed::kBurstRotSpeed);
    EXPECT_NEAR(v->rot1->localEulerAngles.z - r1, 100, 1e-3f);
    EXPECT_NEAR(v->rot2->localEulerAngles.z - r2, -100, 1e-3f);

    test::RunFrames(11, 0.1); // 1.2 s of burst in all
    EXPECT_FALSE(v->isBursting());
    y = v->position.y;
    test::RunFrame(0.1);
    EXPECT_NEAR(v->position.y, y - 10, 1e-3f);
}

TEST_F(VirusKinds, RecoverRegrowsAShareOfItsTotalCappedAtTheTotal) {
    auto* v = Spawn<VirusRecover>(7, 200, 1, {540, 900});
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, v, 100));
    TriggerSkill(v);
    EXPECT_FLOAT_EQ(v->hp, 112);
    // The heal shows one burst, then goes away again.
    GameObject* glow = v->gameObject()->Find("virus_base/cure_buff");
    EXPECT_TRUE(glow->activeSelf());
    test::RunFrames(60);
    EXPECT_FALSE(glow->activeSelf());
    v->hp = 195;
    TriggerSkill(v);
    EXPECT_FLOAT_EQ(v->hp, 200);
    test::RunFrames(200); // further heals at full health stay at the total
    EXPECT_FLOAT_EQ(v->hp, 200);
}

TEST_F(VirusKinds, ShapedKindsFollowTheHitPointStep) {
    auto* defense = Spawn<VirusDefense>(13, 450, 1, {300, 900});
    auto* slower = Spawn<VirusSlower>(10, 450, 1, {540, 900});
    auto* speed = Spawn<VirusSpeed>(5, 450, 1, {800, 900});
    test::RunFrame();
    EXPECT_EQ(defense->triangleImage1->spriteName(), "virus_shape_defense_4");
    EXPECT_EQ(slower->triangleImage1->spriteName(), "virus_shape_slower_4");
    EXPECT_EQ(speed->triangleImage1->spriteName(), "virus_shape_speed_4");
    EXPECT_EQ(speed->triangleImage2->spriteName(), "virus_shape_speed_4");
    EXPECT_EQ(defense->body->spriteName(), "virus_defense_4");
    // The shell's skill guards for its countdown; an untouchable virus hides its label.
    TriggerSkill(defense);
    EXPECT_NEAR(defense->effectCD(), 1.5f - 1.0f / 60, 1e-4f);
    defense->SetInvincible(true);
    test::RunFrame();
    EXPECT_FALSE(defense->hpText->enabled());
}

TEST_F(VirusKinds, SkilledKindsAllocateNothingPerFrameOnceWarm) {
    EnterBattle();
    ProxyManager::Unsubscribe<DataProxy>(); // its energy tick is not the viruses'
    Spawn<VirusCure>(12, 300, 2, {300, 1500}, {0.6f, -0.8f}, 200);
    Spawn<VirusExpand>(9, 300, 2, {500, 1500}, {-0.6f, -0.8f}, 200);
    Spawn<VirusSpeed>(5, 300, 2, {700, 1500}, {0.8f, -0.6f}, 200);
    Spawn<VirusRecover>(7, 300, 2, {900, 1500}, {-0.8f, -0.6f}, 200);
    Spawn<VirusDefense>(13, 300, 2, {400, 1000}, {0.6f, 0.8f}, 200);
    Spawn<VirusSwallow>(14, 300, 2, {600, 1000}, {-0.6f, 0.8f}, 200);
    for (int i = 0; i < 4; ++i)
        Spawn(1, 300, 1, {200.0f + 200 * i, 600}, {0.6f, -0.8f}, 250);
    test::RunFrames(9000); // links made and unmade, swells, bursts: every list at its peak
    const uint64_t before = test::AllocationCount();
    test::RunFrames(600);
    EXPECT_EQ(test::AllocationCount() - before, 0u);
}

} // namespace
