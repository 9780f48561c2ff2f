/*
 * Drives the battle's display from two sources: Update polls the progress and the touch flag,
 * while events start the boss banner, the coin flights and the win or lose sequence. Awake records
 * the level strip's resting place and fills the first labels. Each opening then stops what an
 * earlier battle left running and puts the widgets back, so Awake has to come before OnOpen. Both
 * end sequences are coroutines on fixed delays that finish by opening GameEndView.
 */
#include "screens/battle/BattleView.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftAnimation.h"
#include "aircraft/Coin.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "screens/battle/BuffPanel.h"
#include "screens/battle/GameLevelPanel.h"
#include "screens/battle/ResAddEffect.h"
#include "screens/battle/WidgetTweens.h"
#include "services/AudioManager.h"
#include "services/events/EventBattle.h"
#include "services/events/EventGameData.h"
#include "services/events/EventGameProcedure.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/StringFormat.h"
#include "tables/TableConst.h"
#include "ui/Fade.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// Without a data proxy this answers 0, so the labels can be filled before the data exists.
float BattleGetCoin() {
    DataProxy* d = D::I();
    return d ? d->battleGetCoin() : 0;
}
float BattleProgress() {
    DataProxy* d = D::I();
    return d ? d->battleProgress() : 0;
}
// Null when there is no ship or the ship has no animation; callers test the result and skip the
// movement.
AircraftAnimation* ShipAnimation() {
    Aircraft* ship = Aircraft::ins;
    return ship ? ship->anima : nullptr;
}
} // namespace

const TypeInfo& BattleView::StaticType() {
    static TypeInfo& t = RegisterClass<BattleView, Component>("Tavrine.BattleView", &ViewBase::StaticType())
                             .Reference("gameLevelPanel", &BattleView::gameLevelPanel)
                             .Reference("progressCanvasGroup", &BattleView::progressCanvasGroup)
                             .Reference("progressFill", &BattleView::progressFill)
                             .Reference("progressText", &BattleView::progressText)
                             .Reference("coinTransform", &BattleView::coinTransform)
                             .Reference("coinText", &BattleView::coinText)
                             .Reference("bossWaveToast", &BattleView::bossWaveToast)
                             .Reference("slowDownFade", &BattleView::slowDownFade);
    return t;
}

// The small subtraction keeps float error from adding a percent. At progress 0.9 the remainder
// computes as slightly more than 10, which would round up to 11; less 0.0001 it gives 10. Rounding
// up also means 0.999 still reads 1%, so 0% appears only when practically nothing is left.
std::string BattleView::ProgressText(float progress) {
    const int remain = static_cast<int>(std::ceil((1 - std::clamp(progress, 0.0f, 1.0f)) * 100 - 1e-4f));
    return StringFormatArgs("{0}{1}%", {LT::Get("REMAIN_VIRUS_COUNT"), std::to_string(remain)});
}

void BattleView::Awake() {
    // Shown from the start as a battle opens (every virus left, the strip at half size on the
    // current level), the labels made ahead are those its first frame draws.
    if (progressText) progressText->text = ProgressText(0);
    if (coinText) coinText->text = GameExtension::KMB(BattleGetCoin());
    // The strip's designed place: the win sequence moves it, every opening puts it back.
    if (gameLevelPanel) {
        // OnOpen uses this pointer whenever gameLevelPanel is set, without testing it again.
        mLevelPanelRect = &gameLevelPanel->rectTransform();
        mLevelPanelRawPos = mLevelPanelRect->anchoredPosition;
        mLevelPanelRect->localScale = {0.5f, 0.5f, 1};
        gameLevelPanel->SetData();
    }
}

void BattleView::OnEnable() {
    EventBus::BindUntilDisable<EventGameProcedure>(
        this, [this](const EventGameProcedure& e) { OnEventGameProcedure(e); });
    EventBus::BindUntilDisable<EventBattle>(this, [this](const EventBattle& e) { OnEventBattle(e); });
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) { OnEventGameData(e); });
}

void BattleView::OnOpen() {
    ViewBase::OnOpen();
    // An end sequence still waiting from the previous battle would otherwise open the end screen
    // over the new one.
    StopAllCoroutines();
    if (AircraftAnimation* anima = ShipAnimation()) anima->PlayHomeOut();
    if (bossWaveToast) bossWaveToast->SetActive(false);
    ShowBuffList(true);
    AudioManager::PlayMusic(GameRandom::Range(0, 2) == 0 ? "BGM3" : "BGM4", 0.6f, true);

    if (gameLevelPanel) {
        gameLevelPanel->SetData();
        // The win sequence animates this same position and scale. A tween still running would
        // overwrite the values set below on its next step.
        Tween::Kill(*mLevelPanelRect);
        mLevelPanelRect->anchoredPosition = mLevelPanelRawPos;
        mLevelPanelRect->localScale = {0.5f, 0.5f, 1};
        LiftLevelPanel(false);
    }
    if (progressCanvasGroup) {
        Tween::Kill(static_cast<Component*>(progressCanvasGroup));
        progressCanvasGroup->alpha = 1;
    }
    if (coinText) coinText->text = GameExtension::KMB(BattleGetCoin());
    // No real percentage is -1, so the next Update is certain to write the progress label.
    mShownPercent = -1;

    // The veil jumps straight to the state matching the touch flag, with no fade on opening.
    // Remembering the flag here leaves Update to react only to later changes.
    mLastIsBattleTouchOn = GlobalData::isBattleTouchOn;
    if (slowDownFade) {
        if (mLastIsBattleTouchOn)
            slowDownFade->FadeOutImmediately();
        else
            slowDownFade->FadeInImmediately();
    }
}

void BattleView::Update() {
    const float progress = BattleProgress();
    if (progressFill) progressFill->SetValueWithoutNotify(1 - progress);
    if (progressText) {
        // Must stay the same formula as in ProgressText, since it decides whether that text has
        // changed. Comparing whole percents avoids building a new string on frames where the label
        // would read the same.
        const int percent = static_cast<int>(std::ceil((1 - std::clamp(progress, 0.0f, 1.0f)) * 100 - 1e-4f));
        if (percent != mShownPercent) {
            mShownPercent = percent;
            progressText->text = ProgressText(progress);
        }
    }
    if (GlobalData::isBattleTouchOn != mLastIsBattleTouchOn) {
        mLastIsBattleTouchOn = GlobalData::isBattleTouchOn;
        if (slowDownFade) {
            if (mLastIsBattleTouchOn)
                slowDownFade->FadeOut();
            else
                slowDownFade->FadeIn();
        }
    }
}

void BattleView::OnEventGameProcedure(const EventGameProcedure& e) {
    switch (e.action) {
    case EventGameProcedure::BossWave:
        // Restarts the five seconds. If a second boss wave came 3 seconds after the first, the
        // first task would hide the new banner after only 2.
        mBossTask.Stop();
        mBossTask = StartCoroutine(BossWave());
        break;
    case EventGameProcedure::GameEndWin:
        ShowBuffList(false);
        StartCoroutine(WinSequence());
        break;
    case EventGameProcedure::GameEndLose:
        ShowBuffList(false);
        StartCoroutine(LoseSequence());
        break;
    default:
        break;
    }
}

void BattleView::OnEventBattle(const EventBattle& e) {
    if (e.action != EventBattle::GET_COIN) return;
    // The coins fly from the event's position to the counter, but the label below takes the new
    // total at once and does not wait for them to land.
    if (coinTransform) Coin::CreateGroup(e.position, GameExtension::GetUIPos(*coinTransform), e.count);
    if (coinText) coinText->text = GameExtension::KMB(BattleGetCoin());
}

void BattleView::OnEventGameData(const EventGameData& e) {
    // Another view lifts the strip above itself this way (and puts it back).
    if (e.action != EventGameData::ActiveBattleLevelGroup || !gameLevelPanel) return;
    // The event carries its flag as text in errorMsg: exactly "True" lifts the strip, and every
    // other value puts it back.
    LiftLevelPanel(e.errorMsg == "True");
}

// The search is told to include inactive children, because a panel hidden at the end of one battle
// has to be found again when the next one opens.
void BattleView::ShowBuffList(bool shown) {
    // The running buffs belong to play: once the battle is over they would sit on the end screen.
    if (auto* list = gameObject()->GetComponentInChildren<BuffPanel>(true))
        list->gameObject()->SetActive(shown);
}

void BattleView::LiftLevelPanel(bool lifted) {
    // In place the strip draws in the view's own order, so overlays opened later (the tutorial's
    // title, dialogs) cover it; lifted it draws above the views without a canvas of their own.
    if (auto* canvas = gameLevelPanel ? gameLevelPanel->GetComponent<Canvas>() : nullptr) {
        canvas->overrideSorting = lifted;
        canvas->sortingOrder = lifted ? 1 : 0;
    }
}

Task BattleView::BossWave() {
    if (bossWaveToast) bossWaveToast->SetActive(true);
    AudioManager::PlaySound("boss");
    co_await Seconds{5};
    if (bossWaveToast) bossWaveToast->SetActive(false);
}

// Counted from the win event: the strip starts growing at 0.5 s, the ship leaves at 1 s, the
// navigation bar opens and the level numbers slide at 2 s, and the end screen opens at 2.5 s. The
// number slide lasts half a second, so changing the last delay would make the end screen cut into
// it or lag behind it.
Task BattleView::WinSequence() {
    co_await Seconds{0.5f};
    if (mLevelPanelRect) {
        // The strip grows into the middle to show the level reached, above the end screen to come.
        LiftLevelPanel(true);
        // The target is worked out from the recorded resting place, not the current one, so
        // repeated wins do not push the strip further each time.
        Tween::AnchorPos(*mLevelPanelRect, mLevelPanelRawPos + Vector2{0, -300}, 0.25f);
        Tween::Scale(*mLevelPanelRect, 1.0f, 0.25f);
    }
    if (progressCanvasGroup) widget_tweens::Alpha(progressCanvasGroup, 0, 0.25f);
    ResAddEffect::Play(ResType::Energy, CT::table().energyRecoverWin());
    co_await Seconds{0.5f};
    if (AircraftAnimation* anima = ShipAnimation()) anima->PlayFlyAway();
    co_await Seconds{1};
    UIManager::Open("NavigationView", UILayer::Top);
    if (gameLevelPanel) gameLevelPanel->PlayLevelUp();
    co_await Seconds{0.5f};
    UIManager::Open("GameEndView", UILayer::Common);
}

// Shorter than the win: the crash plays after 0.5 s and the end screen opens at 1 s, with the
// strip and progress bar left in place.
Task BattleView::LoseSequence() {
    co_await Seconds{0.5f};
    if (AircraftAnimation* anima = ShipAnimation()) anima->PlayCrash();
    co_await Seconds{0.5f};
    UIManager::Open("GameEndView", UILayer::Common);
}

} // namespace tavrine
