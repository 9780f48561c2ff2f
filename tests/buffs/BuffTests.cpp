/*
 * Follows buffs from drop to expiry: kills and progress marks place pick-ups, while the proxy
 * holds the active buffs and supplies their effects. Active buffs run on the battle clock and
 * stand still in a pause. Frames are 0.1 s long throughout, so frame counts can be read as tenths
 * of a second. What a kill drops depends on the player's tutorial step as well as on kills4Buff,
 * so the kill tests set the step before the first kill.
 */
#include "viruses/BattleFixture.h"

#include "services/GameUtil.h"

#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffGenModule.h"
#include "battle/buffs/BuffProxy.h"
#include "battle/buffs/KillBuffRule.h"
#include "engine/core/Time.h"
#include "tools/CommonTools.h"
#include "tools/DelayProcessor.h"

#include <gtest/gtest.h>

using namespace tavrine;

namespace {

class Buffs : public test::BattleFixture {
protected:
    BuffProxy& proxy() { return *BuffProxy::Ins(); }
    // Advances the battle clock by whole seconds at 10 frames a second.
    static void Seconds(float s) { test::RunFrames(static_cast<int>(s * 10 + 0.5f), 0.1); }
    static std::vector<Buff*> Pickups() { return EntityManager::GetAll<Buff>(); }
};

TEST_F(Buffs, PickingAnActiveBuffAgainRestartsItsFullDuration) {
    proxy().AddBuff(1); // 10 s of fire power
    EXPECT_EQ(proxy().GetBuff(1)->name, "Fire power");
    Seconds(5);
    // Picked again at 5 s, the buff has to end at 15 s: it still works at 14.5 s and is gone at
    // 15.5 s. Without a restart it would end at 10 s, and adding the durations would carry it to
    // 20 s.
    proxy().AddBuff(1);
    EXPECT_EQ(proxy().buffs.size(), 1u);
    Seconds(9.5f);
    EXPECT_TRUE(proxy().Has_Effect_FirePower());
    EXPECT_FLOAT_EQ(proxy().Effect_FirePower(), 1.5f);
    Seconds(1);
    EXPECT_FALSE(proxy().Has_Effect_FirePower());
    EXPECT_FLOAT_EQ(proxy().Effect_FirePower(), 1); // the value when absent
    EXPECT_TRUE(proxy().buffs.empty());
}

TEST_F(Buffs, TheClockStopsWhilePausedAndAPickTakesEffectFromTheNextUpdate) {
    proxy().AddBuff(2);
    EXPECT_FALSE(proxy().Has_Effect_FireSpeed());
    EXPECT_EQ(proxy().GetBuff(2)->uiIcon(), "ui_buff_fire_speed");
    test::RunFrame(0.1);
    EXPECT_TRUE(proxy().Has_Effect_FireSpeed());
    GameModeManager::Pause();
    Seconds(30);
    GameModeManager::Resume();
    EXPECT_TRUE(proxy().Has_Effect_FireSpeed());
    // Only the one frame before the pause counts: 0.1 s of 10 s is 0.01. The 30 s spent paused add
    // nothing.
    EXPECT_NEAR(proxy().GetBuff(2)->progress(), 0.01f, 1e-4f);
}

TEST_F(Buffs, TwoBuffsSharingAnEffectSupplyOneValue) {
    // The higher id is added first on purpose. If the order of adding decided, buff 1 would supply
    // the effect, and the checks below would fail.
    proxy().AddBuff(14); // fire power x0.6 for 6 s
    proxy().AddBuff(1);  // fire power x1.5 for 10 s
    test::RunFrame(0.1);
    EXPECT_EQ(proxy().buffs.size(), 2u);
    // The later record in id order supplies the effect.
    EXPECT_EQ(proxy().GetBuff("fire_power")->id, 14);
    EXPECT_FLOAT_EQ(proxy().Effect_FirePower(), 0.6f);
    // With the frame above this makes 6.1 s, just past the 6 s of buff 14, so the effect falls
    // back to buff 1.
    Seconds(6);
    EXPECT_EQ(proxy().GetBuff("fire_power")->id, 1);
    EXPECT_FLOAT_EQ(proxy().Effect_FirePower(), 1.5f);
}

TEST_F(Buffs, AnUnknownBuffIdChangesNothing) {
    proxy().AddBuff(99);
    EXPECT_TRUE(proxy().buffs.empty());
}

TEST_F(Buffs, TheTenthKillSinceTheLastDropAlwaysDropsAtProbabilityOneTenth) {
    SetKillGen(0.1f);
    D::I()->SetTutorial(5); // past the buff tutorials
    for (int round = 0; round < 50; ++round) {
        // A pick-up left from the round before would end the loop below before its first kill.
        EntityManager::Clear();
        D::I()->kills4Buff = 0;
        int kills = 0;
        // The limit of 20 lets a rule that misses the tenth kill fail at the ASSERT instead of
        // looping on.
        while (Pickups().empty() && kills < 20) {
            D::I()->kills4Buff += 1; // the level counts the death before the rule runs
            ++kills;
            KillBuffRule::Run({540, 900});
        }
        ASSERT_LE(kills, 10) << "round " << round;
        EXPECT_EQ(D::I()->kills4Buff, 0);
        EXPECT_EQ(Pickups()[0]->buffID, 1);
    }
}

TEST_F(Buffs, ScheduledMarksReleaseOneBuffEachWhenProgressPassesThem) {
    BuffGenModule gen;
    gen.Init();
    ASSERT_EQ(gen.genProgress().size(), 2u);
    float low = std::min(gen.genProgress()[0], gen.genProgress()[1]);
    float high = std::max(gen.genProgress()[0], gen.genProgress()[1]);
    gen.Update(low); // strictly past only
    EXPECT_TRUE(Pickups().empty());
    // Halfway between the marks only the lower one has been passed, so exactly one buff may
    // appear.
    gen.Update((low + high) / 2);
    EXPECT_EQ(Pickups().size(), 1u);
    gen.Update(1.0f);
    ASSERT_EQ(Pickups().size(), 2u);
    EXPECT_TRUE(gen.genProgress().empty());
    for (Buff* b : Pickups()) {
        EXPECT_FLOAT_EQ(b->uiPosition().y, UISpace::height());
        EXPECT_GE(b->uiPosition().x, 60);
        EXPECT_LE(b->uiPosition().x, UISpace::width() - 60);
        EXPECT_LT(b->direction().y, 0);
    }
    // Both marks were used up above, so the same progress again must release nothing.
    gen.Update(1.0f);
    EXPECT_EQ(Pickups().size(), 2u);
}

TEST_F(Buffs, APickUpFlickersOnlyForTheLastSecondsOfALongStay) {
    Buff* longStay = Buff::Create();
    longStay->Reset(1, {540, 900}, {0, -1}, 0); // 10 s
    Buff* shortStay = Buff::Create();
    shortStay->Reset(3, {300, 900}, {0, -1}, 0); // 3 s
    GlobalData::isBattleTouchOn = false;         // the stay is counted in real time regardless
    // At 6.9 s the long stay is still steady, and at 7.1 s it flickers, which puts the start at
    // about three seconds before its end.
    test::RunFrames(69, 0.1);
    EXPECT_FALSE(longStay->isFlickering());
    EXPECT_FALSE(shortStay->isAlive); // gone after 3 s without ever flickering
    test::RunFrames(2, 0.1);
    EXPECT_TRUE(longStay->isFlickering());
    test::RunFrames(2, 0.1);
    EXPECT_LT(longStay->icon->color.a, 1);
    // This brings the total to 69 + 2 + 2 + 27 = 100 frames, the full 10 s.
    test::RunFrames(27, 0.1);
    EXPECT_FALSE(longStay->isAlive);
    EXPECT_TRUE(Pickups().empty());
    // The fade must not outlast the stay: the icon is opaque again once the pick-up is gone.
    EXPECT_FLOAT_EQ(longStay->icon->color.a, 1);
}

TEST_F(Buffs, ShortStayNeverFlickers) {
    Buff* b = Buff::Create();
    b->Reset(3, {300, 900}, {0, -1}, 0);
    for (int i = 0; i < 31 && b->isAlive; ++i) {
        test::RunFrame(0.1);
        EXPECT_FALSE(b->isFlickering());
    }
    EXPECT_FALSE(b->isAlive);
}

TEST_F(Buffs, APickUpBouncesInsideTheFieldShrunkByItsRadius) {
    Buff* b = Buff::Create();
    // Starts close to the left and top edges and heads for both, so a single frame has to turn
    // both parts of the direction.
    b->Reset(1, {20, 1900}, {-0.6f, 0.8f}, 100);
    test::RunFrame(0.1);
    EXPECT_GT(b->direction().x, 0);
    EXPECT_LT(b->direction().y, 0);
}

TEST_F(Buffs, FirstKillAtTutorialStepOneDropsBuffTwoAndPausesAfterOneSecond) {
    D::I()->SetTutorial(1);
    RectTransform* target = nullptr;
    std::string title;
    int direction = 0;
    std::function<void()> done;
    // Stands in for the tutorial view: it notes what it was asked to show and keeps the callback,
    // so the test decides when the tutorial ends.
    KillBuffRule::beginTutorial = [&](RectTransform* t, const std::string& s, int d,
                                      std::function<void()> cb) {
        target = t, title = s, direction = d, done = std::move(cb);
        return true;
    };
    D::I()->kills4Buff = 5;
    KillBuffRule::Run({540, 900});
    ASSERT_EQ(Pickups().size(), 1u);
    Buff* pick = Pickups()[0];
    EXPECT_EQ(pick->buffID, 2);
    EXPECT_EQ(pick->direction(), (Vector2{0, -1}));
    EXPECT_TRUE(KillBuffRule::isWaiting);
    KillBuffRule::Run({540, 900}); // a second kill while waiting does nothing
    EXPECT_EQ(Pickups().size(), 1u);

    // The pause is due after one second, so 0.9 s must still run freely and 1.1 s must be frozen.
    test::RunFrames(9, 0.1);
    EXPECT_FALSE(GameUtil::isFrozen());
    test::RunFrames(2, 0.1);
    EXPECT_TRUE(GameUtil::isFrozen());
    EXPECT_FALSE(KillBuffRule::isWaiting);
    EXPECT_EQ(title, "Pick it!");
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(target, &pick->rectTransform());
    EXPECT_EQ(D::I()->kills4Buff, 5); // the tutorial neither rolls nor resets the drop count
    ASSERT_TRUE(done);
    done();
    EXPECT_FALSE(GameUtil::isFrozen());
    EXPECT_EQ(D::I()->Tutorial(), 2);

    // Step 2: the kill that brings the counter to 3 shows the bad buff.
    title.clear();
    KillBuffRule::Run({540, 900}); // counter 2
    EXPECT_TRUE(title.empty());
    KillBuffRule::Run({540, 900}); // counter 3
    test::RunFrames(11, 0.1);
    EXPECT_EQ(title, "Don't pick!");
    // The buff from the first step may still be on the field, so all pick-ups are searched.
    bool bad = false;
    for (Buff* b : Pickups())
        bad |= b->buffID == 10;
    EXPECT_TRUE(bad);
}

TEST_F(Buffs, WithoutTheTutorialViewTheStepPassesAndTheBattleGoesOn) {
    D::I()->SetTutorial(1);
    KillBuffRule::Run({540, 900});
    test::RunFrames(11, 0.1);
    EXPECT_FALSE(GameUtil::isFrozen());
    EXPECT_FALSE(KillBuffRule::isWaiting);
    EXPECT_EQ(D::I()->Tutorial(), 2);
}

} // namespace

namespace {

TEST_F(Buffs, ATutorialWaitThatDiedWithItsSceneDoesNotBlockLaterDrops) {
    D::I()->SetTutorial(1);
    KillBuffRule::Run({540, 900});
    EXPECT_TRUE(KillBuffRule::isWaiting);
    // The pending one-second wait lives on this object and is lost with it, so nothing would call
    // back to clear isWaiting.
    GameObject::Destroy(CommonTools::FindSceneRoot(DelayProcessor::kObjectName));
    test::RunFrame(0.1);
    D::I()->SetTutorial(5);
    // With probability 1 and one kill counted the drop is certain, so a missing pick-up can only
    // mean that the old wait still blocks the rule.
    SetKillGen(1.0f);
    D::I()->kills4Buff = 1;
    // Removes the pick-up of the tutorial kill, so the one counted at the end comes from the
    // second Run.
    EntityManager::Clear();
    KillBuffRule::Run({540, 900});
    EXPECT_FALSE(KillBuffRule::isWaiting);
    EXPECT_EQ(Pickups().size(), 1u);
}

} // namespace
