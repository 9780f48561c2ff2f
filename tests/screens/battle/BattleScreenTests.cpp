/*
 * Runs the battle screen's touch area, ship, gun, level strip and top bar through simulated frames
 * and checks what the player would see. A touch begins on the main screen, where a long enough
 * drag or hold moves StateManager on to the battle, and the same held finger then steers and
 * fires. The end-of-battle tests call GameModeManager::End and time the sounds and views that
 * follow. The strip tests read the positions, scales and texts of the items inside BattleView. The
 * last test draws a whole scene and compares pixels.
 */
#include "BattleScreenFixture.h"

#include "ads/Banner.h"
#include "aircraft/AircraftAnimation.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/AircraftMovement.h"
#include "battle/buffs/BuffProxy.h"
#include "engine/core/EventBus.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/battle/BattleView.h"
#include "screens/battle/GameLevelPanel.h"
#include "screens/battle/GameLevelPanelItem.h"
#include "screens/battle/UIBuffItem.h"
#include "services/events/EventGameProcedure.h"
#include "support/PaidAds.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tables/TableGameLevel.h"
#include "ui/UiScene.h"

#include <cmath>

using namespace tavrine;
using namespace tavrine::test;

namespace {

// Adds finger and ship helpers to the fixture. Presses and lifts go through EventSystem, so a
// press must be matched by a lift before the same finger id can stand for a new touch.
class BattleScreen : public BattleScreenFixture {
protected:
    // A finger in open space above the ship, through the event system (so the touch area knows it
    // is still held on the next frame).
    static void Down(int64_t id) { EventSystem::PointerDown(id, {540, 1100}); }
    static void Up(int64_t id) { EventSystem::PointerUp(id, {540, 1100}); }
    // Hands the movement straight to the touch area, so dx is the distance of this one event and
    // not a screen position.
    void Drag(int64_t id, float dx) { input->Drag(id, {dx, 0}); }
    static bool Firing() { return Aircraft::ins && Aircraft::ins->firement->IsFiring(); }
    Vector2 ShipAnchored() const { return Aircraft::ins->rectTransform().anchoredPosition; }
    // Used to check absolute limits such as the bottom edge and the banner, while ShipAnchored
    // serves for measuring how far a drag moved the ship.
    static Vector2 ShipUI() { return Aircraft::ins->uiPosition(); }
    // A test may have installed PaidAds. The manager is cleared before the base teardown so that
    // the next test starts with no advert ready.
    void TearDown() override {
        BaseAdsManager::INSTANCE = nullptr;
        BattleScreenFixture::TearDown();
    }
};

// The threshold is tested at the start of an event against the distance gathered before it: 15 +
// 10 = 25 passes 20 but changes nothing yet, and the following event of 1 unit starts the battle.
TEST_F(BattleScreen, DragPastTwentyUnitsStartsTheBattleAtTheNextDragEvent) {
    Down(1);
    const Vector2 start = ShipAnchored();
    Drag(1, 15);
    Drag(1, 10);
    EXPECT_NEAR(ShipAnchored().x - start.x, 25, 1e-3) << "the ship follows the finger, unclamped";
    EXPECT_EQ(StateName(), "MainState") << "the drag that crossed 20 units only counts";
    Drag(1, 1);
    EXPECT_EQ(StateName(), "BattleState");
    RunFrame(kDt);
    // The still-held finger is a fresh press in the battle's first frame: the gun starts at once.
    EXPECT_TRUE(Firing());
    EXPECT_TRUE(GlobalData::isBattleTouchOn);
}

TEST_F(BattleScreen, HoldingHalfASecondStartsTheBattleAndAnEarlierReleaseDoesNot) {
    Down(1);
    RunUntil([] { return false; }, 0.3);
    Up(1);
    RunFrame(kDt);
    EXPECT_EQ(StateName(), "MainState");
    // The release has to clear the time already held. If the 0.3 seconds carried over, the second
    // press would start the battle after about 0.2 seconds and miss the 0.5 checked below.
    EXPECT_EQ(input->holdTime(), 0);

    Down(1);
    const double t = RunUntil([] { return StateManager::currentState() && StateName() == "BattleState"; }, 2);
    EXPECT_NEAR(t, 0.5, 2 * kDt);
}

TEST_F(BattleScreen, FirstLaunchStartsTheBattleAtTheSamePressAsLaterVisits) {
    // Through the event system with the main screen and its drag hint over the touch area.
    const bool drag[] = {true, false};
    // The second pass begins in the battle left by the first, so the main state is entered again
    // and the tutorial step, which the first pass moved to 1, is put back to 0.
    for (bool dragging : drag) {
        SCOPED_TRACE(dragging ? "drag" : "hold");
        if (StateName() != "MainState") StateManager::ChangeState<MainState>();
        Data()->SetTutorial(0);
        UIManager::Open("MainView", UILayer::Common);
        RunUntil([] { return IsOpen("TutorialView"); }, 3);
        ASSERT_TRUE(IsOpen("TutorialView"));
        // The press lands on the ship itself. EventSystem takes screen points, so the ship's world
        // position is converted first.
        Vector2 at = UISpace::WorldToScreen(Aircraft::ins->rectTransform().position());
        EventSystem::PointerDown(1, at);
        RunFrame(kDt);
        if (dragging) {
            // PointerMove takes positions, not distances, so the point is carried along: +15, then
            // +10, makes 25 units, and the later +1 is the event that starts the battle.
            for (float dx : {15.0f, 10.0f}) {
                at.x += dx;
                EventSystem::PointerMove(1, at);
            }
            EXPECT_EQ(StateName(), "MainState") << "the drag that crossed 20 units only counts";
            at.x += 1;
            EventSystem::PointerMove(1, at);
            EXPECT_EQ(StateName(), "BattleState");
        } else {
            const double t = RunUntil([] { return StateName() == "BattleState"; }, 2);
            // One frame has already run between the press and the start of this timing, hence a
            // tolerance of three frames where the plain hold test allows two.
            EXPECT_NEAR(t, 0.5, 3 * kDt);
        }
        EXPECT_EQ(Data()->Tutorial(), 1);
        RunFrame(kDt);
        EXPECT_FALSE(IsOpen("TutorialView"));
        EXPECT_TRUE(Firing()) << "the held finger fires from the battle's first frame";
        // Lifting the finger lets the next pass begin with a new press instead of continuing this
        // touch.
        EventSystem::PointerUp(1, at);
        RunFrame(kDt);
    }
}

TEST_F(BattleScreen, AQuickStartStillBringsTheShipUpClearOfTheBanner) {
    PaidAds::Install()->bannerShown = true;
    const float clear = Banner::ShownInsets().bottom + AircraftMovement::kBannerClearance;
    // Proves that the banner really adds an inset. With a zero inset the checks below would pass
    // without testing the banner at all.
    ASSERT_GT(clear, AircraftMovement::kBannerClearance);
    // The main screen has just come up: the ship is still flying in from the bottom edge.
    ASSERT_LT(ShipUI().y, clear);
    Down(1);
    Drag(1, 15);
    Drag(1, 10);
    Drag(1, 1);
    ASSERT_EQ(StateName(), "BattleState");
    // A full second gives the ship time to finish its rise, although the battle began while it was
    // still below the banner line.
    RunUntil([] { return false; }, 1.0);
    EXPECT_NEAR(ShipUI().y, CT::table().aircraftHomePosY(), 1);
    // Dragged down as far as a finger goes, it stops with the whole ship above the banner.
    input->Drag(1, {0, -3000});
    RunFrame(kDt);
    EXPECT_NEAR(ShipUI().y, clear, 1e-3);
    Up(1);
}

// The counterpart of the banner test: the same drag of 3000 units, longer than the 1920-unit
// screen is high, now ends at 0, so only the lower limit decides where the ship stops.
TEST_F(BattleScreen, WithoutABannerTheShipReachesTheBottomEdge) {
    EnterBattle();
    RunUntil([] { return false; }, 0.6); // the ship has risen to its home height
    Down(1);
    RunFrame(kDt);
    input->Drag(1, {0, -3000});
    RunFrame(kDt);
    EXPECT_NEAR(ShipUI().y, 0, 1e-3);
    Up(1);
}

// One touch can ask for a battle several times, by drag and by hold, and each refusal could raise
// its own toast. The limit of one lasts until every finger is up, so a second finger joining does
// not renew it.
TEST_F(BattleScreen, TooLittleEnergyToastsOncePerTouch) {
    Data()->CostEnergy(Data()->energy());
    const std::string refusal = LT::Get("ENERGY_NOT_ENOUGH");
    Down(1);
    // The 30 units pass the threshold and the next event makes the refused attempt. The hold and
    // the drag after it would both try again.
    Drag(1, 30);
    Drag(1, 5);
    RunUntil([] { return false; }, 1.0); // the hold passes its threshold too
    Drag(1, 5);
    EXPECT_EQ(toasts, std::vector<std::string>{refusal});
    Down(2); // a second finger joins the same touch
    RunUntil([] { return false; }, 0.6);
    EXPECT_EQ(toasts.size(), 1u);
    Up(1);
    Up(2);
    RunFrame(kDt);
    Down(1);
    RunUntil([] { return false; }, 0.6);
    EXPECT_EQ(toasts.size(), 2u) << "a new touch may try again";
    EXPECT_EQ(StateName(), "MainState");
}

// The battle is entered without a finger, so the gun is silent at first. Lifting finger 1 must not
// end the touch while finger 2 is down; firing and the shared touch flag go off only after the
// last lift.
TEST_F(BattleScreen, TwoFingersAndOneLiftedStayDown) {
    EnterBattle();
    EXPECT_FALSE(Firing());
    Down(1);
    Down(2);
    RunFrame(kDt);
    EXPECT_TRUE(Firing());
    Up(1);
    for (int i = 0; i < 5; ++i)
        RunFrame(kDt);
    EXPECT_TRUE(input->isDown());
    EXPECT_TRUE(GlobalData::isBattleTouchOn);
    EXPECT_TRUE(Firing()) << "the gun keeps firing while a finger remains";
    const float x = Aircraft::ins->uiPosition().x;
    input->Drag(2, {4, 0});
    RunFrame(kDt);
    EXPECT_NEAR(Aircraft::ins->uiPosition().x, x + 4, 1e-3) << "the remaining finger steers";
    Up(2);
    RunFrame(kDt);
    EXPECT_FALSE(Firing());
    EXPECT_FALSE(GlobalData::isBattleTouchOn);
}

TEST_F(BattleScreen, WinFliesAwayAtOneSecondAndOpensTheEndViewAtTwoAndAHalf) {
    EnterBattle();
    GameModeManager::End(true);
    // Each time stays at -1 until its event is first seen, so an event that never comes fails its
    // check. The loop runs to 3.2 seconds, past the latest event expected at 2.5.
    double flyAway = -1, endView = -1, energyEffect = -1;
    for (double t = kDt; t < 3.2; t += kDt) {
        RunFrame(kDt);
        if (flyAway < 0 && SoundCount("flyaway") > 0) flyAway = t;
        if (endView < 0 && IsOpen("GameEndView")) endView = t;
        if (energyEffect < 0 && IsOpen("ResAddView")) energyEffect = t;
    }
    EXPECT_NEAR(energyEffect, 0.5, 2 * kDt);
    EXPECT_NEAR(flyAway, 1.0, 2 * kDt);
    EXPECT_NEAR(endView, 2.5, 2 * kDt);
    EXPECT_EQ(SoundCount("crash"), 0);
}

TEST_F(BattleScreen, LossCrashesAtHalfASecondAndOpensTheEndViewAtOne) {
    EnterBattle();
    GameModeManager::End(false);
    double crash = -1, endView = -1;
    for (double t = kDt; t < 1.6; t += kDt) {
        RunFrame(kDt);
        if (crash < 0 && SoundCount("crash") > 0) crash = t;
        if (endView < 0 && IsOpen("GameEndView")) endView = t;
    }
    EXPECT_NEAR(crash, 0.5, 2 * kDt);
    EXPECT_NEAR(endView, 1.0, 2 * kDt);
    EXPECT_FALSE(IsOpen("ResAddView")) << "no energy reward for a loss";
}

TEST(BattleViewText, ProgressShowsTheShareLeftRoundedUp) {
    const std::string prefix = LT::Get("REMAIN_VIRUS_COUNT");
    // The share left is one minus the progress, rounded up: 0.333 leaves 66.7 and shows 67%, and
    // 0.999 leaves 0.1 and shows 1%, so 0% appears only when nothing is left. For 0.33 a float
    // error just above 67 would show as 68%.
    const std::pair<float, const char*> cases[] = {{0.333f, "67%"}, {0.0f, "100%"}, {1.0f, "0%"},
                                                   {0.5f, "50%"},   {0.999f, "1%"}, {0.33f, "67%"}};
    for (const auto& [progress, tail] : cases)
        EXPECT_EQ(BattleView::ProgressText(progress), prefix + tail) << progress;
}

// With only two levels in the table and the player on level 1, the items stand for levels 0 to 3.
// Levels 0 and 3 do not exist and show a dash.
TEST_F(BattleScreen, LevelStripShowsNeighboursAndADashPastTheLastLevel) {
    SetRows<TableGameLevel>(
        TableJson::array({{{"id", 1}, {"waveID", {1}}}, {{"id", 2}, {"waveID", {1}}, {"isBoss", true}}}));
    auto* view = UIManager::Load<BattleView>();
    ASSERT_NE(view, nullptr);
    view->gameLevelPanel->SetData();
    const auto& items = view->gameLevelPanel->items;
    ASSERT_EQ(items.size(), 4u);
    struct Want {
        const char* text;
        bool boss;
        float x, scale, alpha;
    };
    const float s = static_cast<float>(items[0]->space);
    // The slots lie one item spacing apart, with the current level at 0 in full size and its
    // neighbours at 0.8. The fourth item waits at twice the spacing with alpha 0, ready to slide
    // in.
    const Want want[] = {{"-", false, -s, 0.8f, 1},
                         {"1", false, 0, 1, 1},
                         {"2", true, s, 0.8f, 1},
                         {"-", false, 2 * s, 0.8f, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const GameLevelPanelItem* it = items[i];
        EXPECT_EQ(it->levelText->text, want[i].text) << i;
        EXPECT_EQ(it->bossTag->activeSelf(), want[i].boss) << i;
        EXPECT_FLOAT_EQ(it->rectTransform().anchoredPosition.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(it->rectTransform().localScale.x, want[i].scale) << i;
        EXPECT_FLOAT_EQ(it->canvasGroup->alpha, want[i].alpha) << i;
    }
    // After a win the current level has advanced; each item slides one place to the left.
    Data()->localData().gameLevel = 2;
    view->gameLevelPanel->PlayLevelUp();
    RunUntil([] { return false; }, 0.6);
    // Item 2 has moved from one spacing to 0 and grown from 0.8 to 1, while item 0 has faded out
    // on the left.
    EXPECT_NEAR(items[2]->rectTransform().anchoredPosition.x, 0, 1e-3);
    EXPECT_NEAR(items[2]->rectTransform().localScale.x, 1, 1e-3);
    EXPECT_NEAR(items[0]->canvasGroup->alpha, 0, 1e-3);
    EXPECT_EQ(items[2]->levelText->text, "2") << "sliding keeps the text";
}

} // namespace

namespace {

// Works on the real level table and the BattleView that is open, so View, and Centre which uses
// it, may be called only after EnterBattle.
class BattleStrip : public BattleScreen {
protected:
    // The player on `level` of the real level table.
    void PlayOn(int level) {
        Data()->localData().gameLevel = level;
        Data()->localData().unlockedGameLevel = level;
    }
    static int LastLevel() {
        // Takes the highest id instead of the last row, so the order of the table does not matter.
        int last = 0;
        for (const TableGameLevel& row : TableGameLevel::GetAll())
            last = std::max(last, row.id());
        return last;
    }
    static int FirstBossLevel() {
        for (const TableGameLevel& row : TableGameLevel::GetAll())
            if (row.isBoss()) return row.id();
        // Zero means that the table has no boss level. The caller asserts a result above 1,
        // because it also needs a level before the boss.
        return 0;
    }
    static BattleView* View() { return static_cast<BattleView*>(UIManager::Find(BattleView::StaticType())); }
    // The item in the strip's bright middle slot.
    static GameLevelPanelItem* Centre() {
        // Items keep their text while they slide, so the middle one is found by place and size,
        // not by index. Neighbours at scale 0.8 fail the 0.99 limit, and nothing may match in
        // mid-slide.
        for (GameLevelPanelItem* it : View()->gameLevelPanel->items)
            if (std::fabs(it->rectTransform().anchoredPosition.x) < 1 &&
                it->rectTransform().localScale.x > 0.99f)
                return it;
        return nullptr;
    }
    static int ShownBuffs() {
        int n = 0;
        for (UIBuffItem* item : SceneManager::FindObjectsOfType<UIBuffItem>())
            n += item->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

// There is no next level to slide to here, so the strip must still show the last level's number in
// its middle slot after the win.
TEST_F(BattleStrip, WinningTheLastLevelKeepsItBrightAndTheEndScreenHasNoBuffList) {
    PlayOn(LastLevel());
    EnterBattle();
    BuffProxy::Ins()->AddBuff(1);
    RunFrame(kDt);
    RunFrame(kDt);
    EXPECT_EQ(ShownBuffs(), 1);
    GameModeManager::End(true);
    RunUntil([] { return IsOpen("GameEndView"); }, 3);
    ASSERT_TRUE(IsOpen("GameEndView"));
    RunUntil([] { return false; }, 0.6); // the strip's slide has run out
    ASSERT_NE(Centre(), nullptr);
    EXPECT_EQ(Centre()->levelText->text, std::to_string(LastLevel()));
    EXPECT_EQ(ShownBuffs(), 0) << "running buffs over the victory panel";
}

TEST_F(BattleStrip, TheHalfSizeStripKeepsTheBossTagReadableBelowItsNumber) {
    const int bossLevel = FirstBossLevel();
    ASSERT_GT(bossLevel, 1);
    // Playing the level just before the boss puts the boss among the smaller neighbours, where its
    // tag is hardest to read.
    PlayOn(bossLevel - 1);
    EnterBattle();
    RunFrame(kDt);
    GameLevelPanelItem* boss = nullptr;
    for (GameLevelPanelItem* it : View()->gameLevelPanel->items)
        if (it->levelText->text == std::to_string(bossLevel)) boss = it;
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->bossTag->activeInHierarchy());
    // Corners 0 and 2 are opposite, which gives width and height. World corners include the scale
    // of every parent, so the tag is measured at the size at which it is shown.
    Vector2 tag[4], dot[4];
    boss->bossTag->rectTransform().GetWorldCorners(tag);
    boss->rectTransform().GetWorldCorners(dot);
    EXPECT_GE(tag[2].x - tag[0].x, GameLevelPanelItem::kBossTagMinWidth - 0.5f);
    const float dotCentre = (dot[0].y + dot[2].y) / 2;
    EXPECT_LT(std::max(tag[0].y, tag[2].y), dotCentre) << "the tag covers the level number";
}

} // namespace

namespace {

TEST(BattleViewLook, WhatDriftsUnderTheTopBarIsShadedSoItsNumbersDoNotRunIntoTheBar) {
    GlobalData::isBattleTouchOn = true; // no slow-motion veil over the field
    UiScene scene(1080, 1920);
    // A bright virus-sized patch under the coin counter's row, and one in open field.
    GameObject* bottom = scene.root->Find("Bottom");
    ASSERT_NE(bottom, nullptr);
    auto patch = [&](Vector2 at) {
        GameObject* g = GameObject::Create("Patch", bottom);
        auto& rt = g->rectTransform();
        // Anchored to the bottom left corner, so a patch's position counts up from the bottom of
        // the screen.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {120, 120};
        rt.anchoredPosition = at;
        auto* img = g->AddComponent<Image>();
        img->SetSprite("white");
        img->color = Color{1, 1, 1, 1};
    };
    patch({960, 1920 - 60});
    patch({960, 1000});
    ASSERT_NE(UIManager::Open("BattleView", UILayer::Common), nullptr);
    for (int i = 0; i < 3; ++i)
        scene.Frame();
    // Pixel rows count down from the top, so the patch at height 1860 is sampled at row 60 and the
    // one at 1000 at row 920, each in the middle of its 120-unit square.
    const SDL_Color top = scene.Pixel(960, 60), field = scene.Pixel(960, 1920 - 1000);
    EXPECT_GT(field.r, 240) << "the open field is drawn as it is";
    EXPECT_LT(top.r, field.r * 0.5f) << "a virus under the top bar shows at full brightness";
    // This test has no fixture to reset the shared flag, so it does so itself.
    GlobalData::isBattleTouchOn = false;
}

} // namespace
