/*
 * Runs the main screen as a hub: it opens the other screens by name, keeps badges in step with
 * DataProxy and plays a short sequence after each opening. Level unlocks arrive as events even
 * while the view is hidden, and OnUnlockNewLevel turns them into queued texts and flags. OnOpen
 * refreshes everything and starts the OpenHints coroutine, which shows the queued texts and then
 * at most one follow-up: the tutorial, the rating dialog or the daily sign. The mHintsShowing flag
 * marks that the coroutine is still at work.
 */
#include "screens/home/MainView.h"

#include "ads/NuboGA.h"
#include "aircraft/Aircraft.h"
#include "aircraft/AircraftWeapon.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GameLocalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "screens/LoadingProgress.h"
#include "screens/battle/GameLevelPanel.h"
#include "screens/home/ToastView.h"
#include "screens/home/TutorialView.h"
#include "services/AudioManager.h"
#include "services/GameFlow.h"
#include "services/events/EventGameData.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableWeapon.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <algorithm>

namespace tavrine {

// The function-local static makes the registration run once, on the first call. Each string is
// bound to a member by hand, so renaming the member does not rename the string that looks it up.
const TypeInfo& MainView::StaticType() {
    static TypeInfo& t = RegisterClass<MainView, Component>("Tavrine.MainView", &ViewBase::StaticType())
                             .Reference("gameLevelPanel", &MainView::gameLevelPanel)
                             .Reference("baseOptionBtn", &MainView::baseOptionBtn)
                             .Reference("aircraftOptionBtn", &MainView::aircraftOptionBtn)
                             .Reference("coinOptionBtn", &MainView::coinOptionBtn)
                             .Reference("sliderImg", &MainView::sliderImg)
                             .Reference("canAircraftUp", &MainView::canAircraftUp)
                             .Reference("canWeaponUp", &MainView::canWeaponUp)
                             .Reference("canIncomeUp", &MainView::canIncomeUp)
                             .Reference("dailySignObj", &MainView::dailySignObj)
                             .Reference("dailySignReddotObj", &MainView::dailySignReddotObj)
                             .Reference("bookObj", &MainView::bookObj)
                             .Reference("bookReddotObj", &MainView::bookReddotObj)
                             .Reference("taskObj", &MainView::taskObj)
                             .Reference("taskReddotObj", &MainView::taskReddotObj)
                             .Reference("drawer", &MainView::drawer)
                             .Reference("trialTag", &MainView::trialTag)
                             .Reference("options", &MainView::options)
                             .Method("OnClickSetting", &MainView::OnClickSetting)
                             .Method("OnClickDailySign", &MainView::OnClickDailySign)
                             .Method("OnClickBook", &MainView::OnClickBook)
                             .Method("OnClickDailyTask", &MainView::OnClickDailyTask)
                             .Method("OnClickDrawer", &MainView::OnClickDrawer)
                             .Method("OnClickMining", &MainView::OnClickMining);
    return t;
}

namespace {
// Touches the object only when its state differs, so the frequent refreshes do not switch objects
// on and off again for nothing. A null reference is skipped.
void SetShown(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
} // namespace

void MainView::Awake() {
    const int indexes[3] = {0, 1, 2};
    Button* buttons[3] = {baseOptionBtn, aircraftOptionBtn, coinOptionBtn};
    // The handlers hold a weak reference and their own copy of the index, so a click that arrives
    // after the view is gone does nothing.
    for (int k = 0; k < 3; ++k)
        UIUtil::OnClick(buttons[k], [self = WeakRef<MainView>(this), i = indexes[k]] {
            if (MainView* v = self.get()) v->SelectOption(i);
        });
    AudioManager::ApplySavedSettings();
    // The session start is reported by the analytics layer once it exists; the log keeps the mark.
    NuboGA::DesignEvent("Login");
    if (options) options->anchoredPosition = {0, 520};
    // The strip as the first opening shows it, so that its labels are the ones made ahead.
    if (gameLevelPanel) gameLevelPanel->SetData();
    if (DataProxy* d = D::I()) d->UpdatePlantLeaveTime();

    // Kept while hidden: hints earned in a battle wait here for the next opening.
    EventBus::BindUntilDestroy<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action != EventGameData::UnlockNewLevel) return;
        if (DataProxy* d = D::I()) OnUnlockNewLevel(d->unlockedGameLevel());
    });
}

// Compares u for equality, not with at least, so a feature is announced on the one unlock that
// reaches its level. A call that skips past a level does not announce what belongs to it, and
// calling twice with the same u queues the texts twice.
void MainView::OnUnlockNewLevel(int u) {
    const TableConst& c = CT::table();
    if (u == 2) {
        needOpenTutorial = true;
    } else {
        DataProxy* d = D::I();
        const bool rateOver = d && d->isRateOver();
        if (!rateOver) {
            // The table lists the level before the newly unlocked one: with 5 in the list, the
            // flag is set when u is 6. The flag stays up until OpenHints uses it.
            const auto& levels = c.rateUsHintLevel();
            if (std::find(levels.begin(), levels.end(), u - 1) != levels.end()) needOpenRate = true;
        }
    }
    const std::pair<int, const char*> systems[] = {{c.bookUnlockLevel(), "VIRUS_BOOK"},
                                                   {c.weaponUnlockLevel(), "WEAPON_SYSTEM"},
                                                   {c.drawerUnlockLevel(), "DRAWER_SYSTEM"},
                                                   {c.miningUnlockLevel(), "MINING_SYSTEM"}};
    // The checks do not exclude each other: systems and weapons that share an unlock level each
    // add their own text, systems first.
    for (const auto& [level, key] : systems)
        if (u == level) mOpenHints.push_back(LT::Get("UNLOCK_SYSTEM_X", LT::Get(key)));
    for (const TableWeapon& w : TableWeapon::GetAll())
        if (w.unlockLevel() == u) mOpenHints.push_back(LT::Get("UNLOCK_WEAPON_X", LT::Get(w.nameID())));
}

void MainView::OnOpen() {
    ViewBase::OnOpen();
    // Bound only while the view is enabled, unlike the unlock listener in Awake. Changes missed
    // while hidden are made up for by the RefreshUI call further down, so that call must stay.
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        // A new skin has its own upgrade levels, so the badges follow it too.
        if (e.action == EventGameData::DataChange || e.action == EventGameData::ChangeSkin) {
            RefreshUI();
        } else if (e.action == EventGameData::ChangeWeapon) {
            // The new weapon shows on the ship at once.
            if (Aircraft::ins && Aircraft::ins->weapon) Aircraft::ins->weapon->Reset();
        }
    });
    // The hand only appears when the drag hint is offered, never for the first second of every visit.
    HideDragHint();
    RefreshUI();
    AudioManager::PlayMusic("BGM" + std::to_string(GameRandom::Range(1, 3)), 1, true);
    StartCoroutine(OpenHints());
}

void MainView::OnClose() {
    ViewBase::OnClose();
    // The hint's pulse loops without end, so it has to be stopped here; nothing else ends it when
    // the view closes.
    if (GameObject* h = hand()) Tween::Kill(h->rectTransform());
}

void MainView::RefreshUI() {
    DataProxy* d = D::I();
    if (!d) return;
    if (gameLevelPanel) gameLevelPanel->SetData();
    const float c = d->coin();
    // Each badge covers two upgrades and shows when at least one is both below its maximum and
    // affordable. With 100 coins and costs of 120 and 80 it shows through the second; if that one
    // is at its maximum, it hides.
    SetShown(canAircraftUp, (!d->isFireSpeedLevelMax() && c >= d->fireSpeedUpCost()) ||
                                (!d->isFirePowerLevelMax() && c >= d->firePowerUpCost()));
    SetShown(canWeaponUp, (!d->isWeaponSpeedLevelMax() && c >= d->weaponSpeedUpCost()) ||
                              (!d->isWeaponPowerLevelMax() && c >= d->weaponPowerUpCost()));
    SetShown(canIncomeUp, (!d->isCoinIncomeLevelMax() && c >= d->coinIncomeUpCost()) ||
                              (!d->isCoinValueLevelMax() && c >= d->coinValueUpCost()));
    const int unlocked = d->unlockedGameLevel();
    SetShown(dailySignObj, unlocked > 0);
    SetShown(dailySignReddotObj, d->CanDailySign());
    SetShown(bookObj, unlocked >= CT::table().bookUnlockLevel());
    SetShown(taskObj, true);
    SetShown(bookReddotObj, false);
    SetShown(taskReddotObj, false);
    SetShown(trialTag, false);
}

void MainView::SelectOption(int i) {
    static constexpr const char* kViews[3] = {"AircraftUpgradeView", "WeaponUpgradeView", "CoinView"};
    // Keeps the index inside kViews, which has three entries.
    if (i < 0 || i > 2) return;
    UIManager::Open(kViews[i], UILayer::Common);
}

GameObject* MainView::hand() const {
    // Null when the hint is not wired up or has no child; both callers that show or hide the hand,
    // and OnClose, rely on that check.
    if (!sliderImg || sliderImg->gameObject()->childCount() == 0) return nullptr;
    return sliderImg->gameObject()->GetChild(0);
}

void MainView::ShowDragHint() {
    GameObject* h = hand();
    if (!h) return;
    h->SetActive(true);
    // A pulse that is still running is stopped and the scale put back to 1 first; otherwise the
    // new tween would start from whatever size the old one had reached.
    Tween::Kill(h->rectTransform());
    h->rectTransform().localScale = {1, 1, 1};
    // -1 loops until killed: the hand grows from 1 to 1.2 in 0.3 seconds and shrinks back in the
    // next 0.3.
    Tween::Scale(h->rectTransform(), 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
}

void MainView::HideDragHint() {
    if (GameObject* h = hand()) {
        Tween::Kill(h->rectTransform());
        h->SetActive(false);
    }
}

RectTransform* MainView::FindPowerUpButton() {
    const TypeInfo* type = TypeRegistry::Resolve("AircraftUpgradeView");
    ViewBase* view = type ? UIManager::Find(*type) : nullptr;
    // A screen that is loaded but not showing counts as absent, since the tutorial could not point
    // at its button.
    if (!view || !view->gameObject()->activeInHierarchy()) return nullptr;
    // The screen names the button; a depth-first walk finds it wherever the layout put it.
    std::vector<GameObject*> stack{view->gameObject()};
    // An explicit stack replaces recursion. Children are pushed last to first, so the first child
    // is popped first and the walk goes in layout order; with two buttons of the same name the
    // earlier one wins.
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (go->name() == kPowerUpButtonName) return &go->rectTransform();
        for (int k = go->childCount() - 1; k >= 0; --k)
            stack.push_back(go->GetChild(k));
    }
    return nullptr;
}

// A coroutine, resumed over many frames, so state read before a co_await may have changed after
// it. It goes one of two ways: at tutorial step 0 it offers the drag hint and ends with the queue
// untouched; otherwise it empties the queue and picks one follow-up.
Task MainView::OpenHints() {
    // Cleared however the task ends: finished, or stopped with the view.
    struct Showing {
        // Weak because the coroutine's frame may be destroyed after the view; the destructor then
        // finds no view and leaves the flag alone.
        WeakRef<MainView> view;
        ~Showing() {
            if (MainView* v = view.get()) v->mHintsShowing = false;
        }
    } showing{WeakRef<MainView>(this)};
    mHintsShowing = true;
    co_await Seconds{1};
    DataProxy* d = D::I();
    if (!d) co_return;
    if (d->Tutorial() == 0) {
        HideDragHint();
        // Holds the hint back until no loading screen is active, as the hand would otherwise play
        // beneath or over it.
        co_await Until{[] {
            for (LoadingProgress* p : SceneManager::FindObjectsOfType<LoadingProgress>())
                if (p->gameObject()->activeInHierarchy()) return false;
            return true;
        }};
        co_await Seconds{0.5f};
        ShowDragHint();
        // The press that starts the first battle is the same as on every later visit (a drag or a
        // hold on the touch area beneath), so the hint lets it through; the start raises the counter.
        TutorialView::BeginTouchThrough(sliderImg, "", -1, nullptr);
        co_return;
    }
    HideDragHint();
    // Each hint leaves the queue as it shows: if the view closes in between, the rest wait for the
    // next opening instead of being lost.
    while (!mOpenHints.empty()) {
        std::string hint = std::move(mOpenHints.front());
        mOpenHints.erase(mOpenHints.begin());
        Toast::Show(hint);
        // The pause also follows the last hint, giving it time before a dialog opens. With three
        // hints they show about 1, 3 and 5 seconds after opening, and the follow-up comes at about
        // 7.
        co_await Seconds{kHintInterval};
    }
    // The order is a priority, and one branch runs per opening. If both flags are up, the tutorial
    // goes first and needOpenRate stays set for a later opening. Each flag is cleared before its
    // screen starts, so it is not offered again.
    if (needOpenTutorial) {
        needOpenTutorial = false;
        RectTransform* base = baseOptionBtn ? &baseOptionBtn->rectTransform() : nullptr;
        TutorialView::Begin(base, LT::Get("TUTORIAL_CLICK_PANEL_BASE"), 0, [] {
            // Looked up when the callback runs, not when the first step begins, because the
            // upgrade screen may not be open until then. If the button is missing, the second step
            // is dropped with a warning.
            RectTransform* powerUp = FindPowerUpButton();
            if (!powerUp) {
                Log::Warning("MainView: the aircraft upgrade screen has no " +
                             std::string(kPowerUpButtonName));
                return;
            }
            TutorialView::Begin(powerUp, LT::Get("TUTORIAL_CLICK_UPDATE_POWER"), 2, nullptr);
        });
    } else if (needOpenRate) {
        needOpenRate = false;
        UIManager::Open("RateView", UILayer::Top);
    } else if (d->CanDailySign()) {
        UIManager::Open("DailySignView", UILayer::Top);
    }
}

void MainView::OnClickSetting() {
    UIManager::Open("OptionView", UILayer::Top);
}

void MainView::OnClickDailySign() {
    UIManager::Open("DailySignView", UILayer::Top);
}

void MainView::OnClickBook() {
    UIManager::Open("BookView", UILayer::Common);
}

void MainView::OnClickDailyTask() {
    UIManager::Open("DailyTaskView", UILayer::Common);
}

void MainView::OnClickDrawer() {
    DataProxy* d = D::I();
    const int need = CT::table().drawerUnlockLevel();
    // Missing data is treated as locked. With a requirement of 5, level 5 opens the screen, while
    // level 4 gets the toast, which is given 4, one less than the requirement.
    if (d && d->gameLevel() >= need) {
        UIManager::Open("DrawRewardView", UILayer::Common);
    } else {
        Toast::Show(LT::Get("UNLOCK_AT_LEVEL_X", need - 1));
    }
}

void MainView::OnClickMining() {
    DataProxy* d = D::I();
    const int need = CT::table().miningUnlockLevel();
    // The same gate as the drawer's, but passing it also switches the game state, before the view
    // is opened.
    if (d && d->gameLevel() >= need) {
        GameFlow::ChangeTo(GameStateId::Mining);
        UIManager::Open("PlantView", UILayer::Common);
    } else {
        Toast::Show(LT::Get("UNLOCK_AT_LEVEL_X", need - 1));
    }
}

} // namespace tavrine
