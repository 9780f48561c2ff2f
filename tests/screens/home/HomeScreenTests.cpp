// The main screen and its top bar: hint queue, first-launch tutorial, locked entries, energy timer,
// debug taps and the idle-income widget.
#include "HomeFixture.h"

#include "app/StateManager.h"
#include "app/states/StateBase.h"
#include "engine/core/EventBus.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "screens/battle/GameLevelPanel.h"
#include "screens/battle/GameLevelPanelItem.h"
#include "screens/daily/DailySignView.h"
#include "screens/dialogs/RateView.h"
#include "screens/home/CoinIncomePanel.h"
#include "screens/home/MainView.h"
#include "screens/home/NavigationView.h"
#include "screens/home/TutorialView.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableWeapon.h"
#include "tools/debug/DebugView.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tavrine::test {
namespace {

class MainScreen : public HomeFixture {
protected:
    // Level 7 unlocks the book and two weapons; the rating prompt follows level 6.
    void SmallTables(std::vector<int> rateLevels) {
        SetRows<TableConst>(TableJson::array({{{"id", "default"},
                                               {"bookUnlockLevel", 7},
                                               {"weaponUnlockLevel", 4},
                                               {"drawerUnlockLevel", 6},
                                               {"miningUnlockLevel", 10},
                                               {"rateUsHintLevel", rateLevels},
                                               {"energyMax", 30},
                                               {"coinIncomeRefreshCD", 1.0}}}));
        SetRows<TableWeapon>(
            TableJson::array({{{"id", 1}, {"nameID", "WEAPON_NORMAL"}, {"unlockLevel", 4}},
                              {{"id", 2}, {"nameID", "WEAPON_LASER"}, {"unlockLevel", 7}},
                              {{"id", 3}, {"nameID", "WEAPON_MISSILE"}, {"unlockLevel", 7}}}));
    }
    void Unlock(int level) {
        d->localData().unlockedGameLevel = level;
        EventBus::Dispatch(EventGameData::Get(EventGameData::UnlockNewLevel));
    }
    MainView* Open() { return UIManager::Open<MainView>(UILayer::Common); }
    // Frame by frame, the toast texts in the order they appeared, each with its game time.
    std::vector<std::pair<std::string, float>> WatchToasts(float seconds) {
        std::vector<std::pair<std::string, float>> seen;
        std::string last;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            RunFrame(1.0 / 60);
            if (ToastView::currentText() != last) {
                last = ToastView::currentText();
                seen.push_back({last, t});
            }
        }
        return seen;
    }
};

TEST_F(MainScreen, HintsOfOneUnlockShowTwoSecondsApartThenTheRatingPrompt) {
    SmallTables({6});
    d->SetTutorial(1);
    MainView* view = Open();
    ASSERT_NE(view, nullptr);
    UIManager::Close<MainView>();
    // Earned while the main screen is hidden (in a battle): kept for the next opening.
    Unlock(7);
    EXPECT_TRUE(view->needOpenRate);
    EXPECT_FALSE(view->needOpenTutorial);
    ASSERT_EQ(view->openHints().size(), 3u);

    LogCapture log;
    Open();
    auto seen = WatchToasts(7.5f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, LT::Get("UNLOCK_SYSTEM_X", LT::Get("VIRUS_BOOK")));
    EXPECT_EQ(seen[1].first, LT::Get("UNLOCK_WEAPON_X", LT::Get("WEAPON_LASER")));
    EXPECT_EQ(seen[2].first, LT::Get("UNLOCK_WEAPON_X", LT::Get("WEAPON_MISSILE")));
    EXPECT_NEAR(seen[0].second, 1.0f, 0.05f);
    EXPECT_NEAR(seen[1].second - seen[0].second, 2.0f, 0.05f);
    EXPECT_NEAR(seen[2].second - seen[1].second, 2.0f, 0.05f);
    EXPECT_TRUE(view->openHints().empty());
    // Then exactly one follow-up: the rating prompt.
    EXPECT_FALSE(view->needOpenRate);
    auto shown = [](const TypeInfo& type) {
        ViewBase* v = UIManager::Find(type);
        return v && v->gameObject()->activeInHierarchy();
    };
    EXPECT_TRUE(shown(RateView::StaticType()));
    EXPECT_FALSE(shown(DailySignView::StaticType()));
    EXPECT_FALSE(log.Has(LogLevel::Error, "View Load Failed"));
    EXPECT_EQ(UIManager::Find(TutorialView::StaticType()), nullptr);
}

TEST_F(MainScreen, LevelTwoStartsTheUpgradeTutorialNotTheRatingPrompt) {
    SmallTables({1});
    d->SetTutorial(1);
    MainView* view = Open();
    Unlock(2);
    EXPECT_TRUE(view->needOpenTutorial);
    EXPECT_FALSE(view->needOpenRate);
    EXPECT_TRUE(view->openHints().empty());

    UIManager::Close<MainView>();
    Open();
    Frames(1.1f);
    auto* tutorial = static_cast<TutorialView*>(UIManager::Find(TutorialView::StaticType()));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->gameObject()->activeInHierarchy());
    EXPECT_EQ(TutorialView::target, &view->baseOptionBtn->rectTransform());
    EXPECT_EQ(TutorialView::titleStr, LT::Get("TUTORIAL_CLICK_PANEL_BASE"));
    EXPECT_FALSE(view->needOpenTutorial);

    // A level that matches no system and no weapon queues nothing.
    Unlock(5);
    EXPECT_TRUE(view->openHints().empty());
}

TEST_F(MainScreen, FirstLaunchPointsAtTheDragHintAndLetsThePressThrough) {
    ASSERT_EQ(d->Tutorial(), 0);
    MainView* view = Open();
    GameObject* hand = view->sliderImg->gameObject()->GetChild(0);
    Frames(1.05f);
    EXPECT_FALSE(hand->activeSelf());
    Frames(0.6f);
    EXPECT_TRUE(hand->activeSelf());
    auto* tutorial = static_cast<TutorialView*>(UIManager::Find(TutorialView::StaticType()));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(TutorialView::target, view->sliderImg);
    // The battle starts from the touch area beneath, as on every later visit: the overlay
    // catches no press, neither on the hint nor around it.
    EXPECT_EQ(tutorial->tappedButton(), nullptr);
    for (Vector2 at : {view->sliderImg->position(), Vector2{0, 0}}) {
        GameObject* hit = EventSystem::RaycastObject(UISpace::WorldToScreen(at));
        EXPECT_TRUE(!hit || !hit->IsChildOf(tutorial->gameObject())) << (hit ? hit->name() : "");
    }

    // The main screen closes for the battle: the overlay goes with the hint it pointed at.
    UIManager::Close("MainView");
    Frames(0.1f);
    EXPECT_FALSE(tutorial->gameObject()->activeInHierarchy());
}

TEST_F(MainScreen, LockedMiningAndDrawerOnlyToastTheirLevel) {
    MainView* view = Open();
    ASSERT_LT(d->gameLevel(), CT::table().miningUnlockLevel());
    LogCapture log;
    view->OnClickMining();
    EXPECT_EQ(ToastView::currentText(), LT::Get("UNLOCK_AT_LEVEL_X", CT::table().miningUnlockLevel() - 1));
    EXPECT_EQ(StateManager::currentState(), nullptr);
    EXPECT_FALSE(log.Has(LogLevel::Error, "PlantView"));

    Frames(1.1f);
    view->OnClickDrawer();
    Frames(1.1f);
    EXPECT_EQ(ToastView::currentText(), LT::Get("UNLOCK_AT_LEVEL_X", CT::table().drawerUnlockLevel() - 1));
    EXPECT_FALSE(log.Has(LogLevel::Error, "DrawRewardView"));
}

TEST_F(MainScreen, TheStripAndBadgesFollowThePlayer) {
    // Made ahead and still hidden, the strip already shows the levels its opening shows, so the
    // labels made while hidden are the ones drawn.
    MainView* hidden = UIManager::Load<MainView>();
    ASSERT_NE(hidden, nullptr);
    ASSERT_FALSE(hidden->gameObject()->activeSelf());
    ASSERT_NE(hidden->gameLevelPanel, nullptr);
    for (size_t i = 0; i < hidden->gameLevelPanel->items.size(); ++i) {
        const int level = d->gameLevel() + static_cast<int>(i) - 1;
        EXPECT_EQ(hidden->gameLevelPanel->items[i]->levelText->text,
                  level >= 1 ? std::to_string(level) : "-");
    }
    MainView* view = Open();
    // The current level sits in the strip's second slot.
    ASSERT_NE(view->gameLevelPanel, nullptr);
    ASSERT_GE(view->gameLevelPanel->items.size(), 2u);
    EXPECT_EQ(view->gameLevelPanel->items[1]->levelText->text, std::to_string(d->gameLevel()));
    EXPECT_FALSE(view->canAircraftUp->activeSelf());
    d->AddCoin(1e9f);
    d->DispatchEvent(EventGameData::DataChange);
    EXPECT_TRUE(view->canAircraftUp->activeSelf());
    EXPECT_TRUE(view->canIncomeUp->activeSelf());
    EXPECT_FALSE(view->bookObj->activeSelf()); // level 1: the book is still locked
    EXPECT_TRUE(view->taskObj->activeSelf());
}

// Loading makes the views a first session opens before the main screen shows. Made ahead and
// opened frames later, a view must look exactly as one made on opening: same layout, same texts,
// same pieces, once their drawing has settled.
class ViewsMadeAhead : public HomeFixture {
protected:
    // prepared: made ahead with its texts made while hidden, as loading does for the main screen's
    // views; `madeOnOpening` counts the texts made on the frame it opens.
    std::vector<uint32_t> Shown(const char* view, UILayer layer, bool madeAhead, bool prepared = false,
                                size_t* madeOnOpening = nullptr) {
        scene.reset(); // the old world goes before the new one is made
        scene = std::make_unique<UiScene>(kW, kH);
        if (madeAhead) {
            ViewBase* v = UIManager::Load(view);
            EXPECT_NE(v, nullptr) << view;
            if (v && prepared) UIRenderer::PrepareAhead(v->gameObject());
        }
        // Long enough for a view's texts to be made at the pace of one a frame.
        for (int frame = 0; frame < 40; ++frame)
            scene->Frame();
        EXPECT_EQ(UIRenderer::preparing(), 0u) << view << " still has texts to make";
        EXPECT_NE(UIManager::Open(view, layer), nullptr) << view;
        const size_t before = Text::rasterised();
        scene->Frame();
        if (madeOnOpening) *madeOnOpening = Text::rasterised() - before;
        for (int frame = 0; frame < 90; ++frame)
            scene->Frame();
        std::vector<uint32_t> pixels;
        pixels.reserve(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const SDL_Color c = scene->Pixel(x, y);
                pixels.push_back((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
            }
        return pixels;
    }
    static constexpr int kW = 540, kH = 1170;
};

TEST_F(ViewsMadeAhead, ShowTheSameAsViewsMadeOnOpening) {
    struct Case {
        const char* view;
        UILayer layer;
        bool textsAhead; // loading makes its texts too: none is left for the frame it opens
    } cases[] = {{"MainView", UILayer::Common, true},
                 {"NavigationView", UILayer::Top, true},
                 {"BattleView", UILayer::Bottom, true},
                 {"AircraftUpgradeView", UILayer::Common, false},
                 {"DailySignView", UILayer::Top, false}};
    for (const Case& c : cases) {
        size_t unprepared = 0, prepared = 0;
        const std::vector<uint32_t> onOpening = Shown(c.view, c.layer, false);
        const std::vector<uint32_t> ahead = Shown(c.view, c.layer, true, false, &unprepared);
        const std::vector<uint32_t> preparedAhead = Shown(c.view, c.layer, true, true, &prepared);
        ASSERT_EQ(onOpening.size(), ahead.size());
        int differing = 0, differingPrepared = 0, lit = 0;
        for (size_t i = 0; i < ahead.size(); ++i) {
            differing += ahead[i] != onOpening[i];
            differingPrepared += preparedAhead[i] != onOpening[i];
            lit += onOpening[i] != onOpening[0];
        }
        EXPECT_EQ(differing, 0) << c.view;
        EXPECT_EQ(differingPrepared, 0) << c.view;
        EXPECT_GT(lit, kW * kH / 20) << c.view << " drew next to nothing";
        if (c.textsAhead) {
            EXPECT_GT(unprepared, 0u) << c.view;
            EXPECT_EQ(prepared, 0u) << c.view;
        }
    }
}

TEST(NavigationTime, TimeStrKeepsMinutesAndPadsSeconds) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {5, "00:05"},   {59, "00:59"},
                                                 {65, "01:05"},   {599, "09:59"}, {600, "10:00"},
                                                 {7500, "125:00"}};
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(NavigationView::TimeStr(seconds), expected) << seconds;
}

class TopBar : public HomeFixture {};

TEST_F(TopBar, ShowsCurrenciesAndTheTimeToTheNextEnergyPoint) {
    d->localData().energy = 5;
    d->localData().lastEnergyTicks = now - 10 * GameClock::kTicksPerSecond;
    d->AddCoin(12500);
    auto* nav = UIManager::Open<NavigationView>(UILayer::Top);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(NavigationView::sIns, nav);
    RunFrame();
    EXPECT_EQ(nav->coinText->text, "12.5K");
    EXPECT_EQ(nav->energyText->text, "5/" + std::to_string(d->maxEnergy()));
    EXPECT_NEAR(nav->energyFill->value(), 5.0f / d->maxEnergy(), 1e-4f);
    ASSERT_TRUE(nav->energyTipsObj->activeSelf());
    EXPECT_EQ(nav->energyTips->text,
              LT::Get("ENERGY_TIPS_X", NavigationView::TimeStr(d->energyRechargeRemain())));

    // A refusal from the data rules comes up as a toast.
    d->Refuse("EXCHANGE_DIAMOND_NOT_ENOUGH");
    EXPECT_EQ(ToastView::currentText(), LT::Get("EXCHANGE_DIAMOND_NOT_ENOUGH"));

    d->AddEnergy(d->maxEnergy() - d->energy());
    RunFrame();
    EXPECT_FALSE(nav->energyTipsObj->activeSelf());
}

TEST_F(TopBar, ThreeQuickTapsOpenTheDebugConsole) {
    auto* nav = UIManager::Open<NavigationView>(UILayer::Top);
    LogCapture log;
    EXPECT_FALSE(nav->DebugTap(10.0f));
    EXPECT_FALSE(nav->DebugTap(10.6f));
    EXPECT_FALSE(nav->DebugTap(11.2f));
    auto consoleOpen = [] {
        ViewBase* v = UIManager::Find(DebugView::StaticType());
        return v && v->gameObject()->activeInHierarchy();
    };
    EXPECT_FALSE(consoleOpen());
    EXPECT_FALSE(nav->DebugTap(20.0f));
    EXPECT_FALSE(nav->DebugTap(20.4f));
    EXPECT_TRUE(nav->DebugTap(20.8f));
    EXPECT_TRUE(consoleOpen());
    EXPECT_FALSE(log.Has(LogLevel::Error, "DebugView"));
}

class IdleIncome : public HomeFixture {
protected:
    CoinIncomePanel* Panel() {
        auto* view = UIManager::Open<MainView>(UILayer::Common);
        return view ? view->gameObject()->GetComponentInChildren<CoinIncomePanel>() : nullptr;
    }
    // Puts `coins` in the pool.
    void Pool(float coins) {
        const double seconds = coins / d->coinIncome();
        d->localData().lastTakeIncomeTicks = now - static_cast<int64_t>(seconds * GameClock::kTicksPerSecond);
    }
};

TEST_F(IdleIncome, LessThanOnePeriodShowsZeroAndCollectsNothing) {
    d->SetTutorial(1);
    ASSERT_GT(d->coinIncome(), 0);
    const float period = CT::table().coinIncomeRefreshCD();
    // Half a coin, and less than one period's earning: nothing to collect yet.
    Pool(std::min(0.5f, 0.5f * d->coinIncome() * period));
    CoinIncomePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Frames(period * 0.5f);
    EXPECT_NEAR(panel->imageFill->fillAmount, 0.5f, 0.05f);
    Frames(period * 0.6f);
    EXPECT_EQ(panel->countText->text, "0");
    const float coins = d->coin();
    EXPECT_EQ(panel->Receive(), 0);
    EXPECT_EQ(d->coin(), coins);
}

TEST_F(IdleIncome, CollectingTakesThePoolOnceAndRestartsTheRing) {
    d->SetTutorial(1);
    const float period = CT::table().coinIncomeRefreshCD();
    Pool(d->coinIncome() * period * 4);
    CoinIncomePanel* panel = Panel();
    Frames(period * 0.5f);
    const float coins = d->coin();
    const float pool = d->coinIncomeTotal();
    EXPECT_GT(panel->Receive(), 0);
    EXPECT_NEAR(d->coin(), coins + pool, pool * 0.01f);
    EXPECT_EQ(panel->refreshCD(), 0);
    EXPECT_EQ(panel->Receive(), 0); // the pool is empty now
}

} // namespace
} // namespace tavrine::test
