// The first battle's buff tutorials as the player meets them: a finger on the battle screen, the
// overlay pointing at the pick-up, a tap on it to go on.
#include "BattleScreenFixture.h"

#include "battle/BattleWorld.h"
#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffProxy.h"
#include "battle/buffs/KillBuffRule.h"
#include "engine/render/Text.h"
#include "screens/home/TutorialView.h"
#include "services/GameUtil.h"

using namespace tavrine;
using namespace tavrine::test;

namespace {

constexpr int64_t kFinger = 1;

class BuffTutorial : public BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        TutorialView::InstallForBuffTutorials();
        KillBuffRule::isWaiting = false;
        EnterBattle();
        RunUntil([] { return false; }, 0.6); // the ship has risen to its home height
    }
    void TearDown() override {
        KillBuffRule::beginTutorial = nullptr;
        KillBuffRule::isWaiting = false;
        KillBuffRule::killCount = 0;
        BattleScreenFixture::TearDown();
    }
    // The kill that brings the second tutorial's count to three, at `at`.
    void BadBuffKill(Vector2 at) {
        Data()->SetTutorial(2);
        KillBuffRule::killCount = 2;
        KillBuffRule::Run(at);
    }
    static Buff* Pickup() {
        auto all = EntityManager::GetAll<Buff>();
        return all.empty() ? nullptr : all[0];
    }
    static TutorialView* Overlay() {
        auto* v = static_cast<TutorialView*>(UIManager::Find(TutorialView::StaticType()));
        return v && v->gameObject()->activeInHierarchy() ? v : nullptr;
    }
    // A finger held on the open battle area, as a player shooting.
    static void Hold() { EventSystem::PointerDown(kFinger, {160, 400}); }
    static void Lift() { EventSystem::PointerUp(kFinger, {160, 400}); }
    static void TapAt(Vector2 world) {
        const Vector2 s = UISpace::WorldToScreen(world);
        EventSystem::PointerDown(kFinger, s);
        EventSystem::PointerUp(kFinger, s);
    }
    // Every visible rectangle under the overlay's hand (the hand images and title plates).
    static bool WholeOnScreen(GameObject* g, std::string& what) {
        if (!g->activeInHierarchy()) return true;
        if (g->GetComponent<Graphic>() && (g->name() == "Hand" || g->name() == "Title")) {
            Vector2 c[4];
            g->rectTransform().GetWorldCorners(c);
            const Rect screen = RectTransform::screenRect();
            for (const Vector2& p : c)
                if (p.x < screen.x || p.x > screen.x + screen.width || p.y < screen.y ||
                    p.y > screen.y + screen.height) {
                    what = g->parent()->name() + "/" + g->name();
                    return false;
                }
        }
        for (int i = 0; i < g->childCount(); ++i)
            if (!WholeOnScreen(g->GetChild(i), what)) return false;
        return true;
    }
};

TEST_F(BuffTutorial, APickUpNearTheTopIsShownOnlyInPlainSightWithTitleAndHandWhole) {
    const float W = UISpace::width(), H = UISpace::height();
    const Vector2 drops[] = {{W / 2, H - 40}, {70, H - 30}, {W - 70, H - 60}, {W / 2, 1300}};
    for (Vector2 drop : drops) {
        SCOPED_TRACE(testing::Message() << "drop at " << drop.x << "," << drop.y);
        EntityManager::Clear();
        Hold();
        BadBuffKill(drop);
        RunUntil([] { return Overlay() != nullptr; }, 8);
        ASSERT_NE(Overlay(), nullptr) << "the tutorial never showed";
        Buff* pick = Pickup();
        ASSERT_NE(pick, nullptr);
        EXPECT_TRUE(GameUtil::isFrozen());
        EXPECT_LE(pick->uiPosition().y, H - KillBuffRule::kTutorialTopInset) << "shown under the top bar";
        std::string off;
        EXPECT_TRUE(WholeOnScreen(Overlay()->handRect->gameObject(), off)) << off << " runs off the screen";
        EXPECT_EQ(Overlay()->title->text, "Don't pick!");

        Lift();
        TapAt(pick->rectTransform().position());
        RunFrame(kDt);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_FALSE(GameUtil::isFrozen());
        EXPECT_EQ(Data()->Tutorial(), 3);
    }
}

TEST_F(BuffTutorial, TheBadPickUpFallingOntoTheShipStopsShortOfItAndCanStillBeDodged) {
    Hold();
    RunFrame(kDt);
    const Vector2 ship = Aircraft::ins->uiPosition();
    BadBuffKill(ship + Vector2{0, 330}); // the virus the ship shot, just above it
    RunUntil([] { return Overlay() != nullptr; }, 3);
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_NE(Pickup(), nullptr) << "collected before the player was told not to";
    const float gap = (Pickup()->uiPosition() - Aircraft::ins->uiPosition()).magnitude();
    EXPECT_GT(gap, 150) << "paused with the pick-up already on the ship";
    Lift();
    TapAt(Pickup()->rectTransform().position());
    // The finger is up: the world is slowed and the pick-up does not reach the ship yet.
    RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(BuffProxy::Ins()->Has_Effect_BoostVirus());
    EXPECT_NE(Pickup(), nullptr);
}

TEST_F(BuffTutorial, ACrashWhileThePickUpFallsKeepsTheBattleStoppedForTheRevivalOffer) {
    Hold();
    BadBuffKill({540, 1500});
    RunUntil([] { return false; }, 0.3);
    // A virus meets the ship before the tutorial is due.
    ASSERT_TRUE(BattleWorld::SpawnVirus("Tavrine.VirusTriangle", 1, 50, 1, 0, Aircraft::ins->uiPosition(),
                                        {0, -1}, {0, 60}, true));
    RunFrame(kDt);
    ASSERT_TRUE(GameUtil::isFrozen()) << "the crash did not stop the battle";
    EXPECT_EQ(Data()->adReviveCount, 0);
    Lift();
    // The player taps whatever the screen points at until the revival offer comes up.
    const double t = RunUntil(
        [] {
            if (TutorialView* v = Overlay(); v && TutorialView::target)
                TapAt(TutorialView::target->position());
            EXPECT_TRUE(GameUtil::isFrozen()) << "the battle ran on under a pending revival offer";
            return IsOpen("GameReviveView");
        },
        3);
    EXPECT_LT(t, 3);
    EXPECT_TRUE(IsOpen("BattleView"));
}

TEST_F(BuffTutorial, APickUpGoneBeforeItCouldBeShownPassesTheStepWithoutStopping) {
    Hold();
    BadBuffKill({540, 1500});
    RunFrame(kDt);
    ASSERT_NE(Pickup(), nullptr);
    Pickup()->ForceRecycle();
    RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(GameUtil::isFrozen());
    EXPECT_FALSE(KillBuffRule::isWaiting);
    EXPECT_EQ(Data()->Tutorial(), 3);
}

} // namespace
