#pragma once

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "ui/ViewBase.h"

namespace tavrine {

class CanvasGroup;
class EventBattle;
class EventGameData;
class EventGameProcedure;
class FadeAlpha;
class GameLevelPanel;
class RectTransform;
class Slider;
class Text;

// The battle's heads-up view: level strip, progress bar, coin counter with flying coins, the
// boss-wave banner, the slow-motion veil while no finger is down, and the end-of-battle sequences.
class BattleView : public ViewBase {
    TAVRINE_TYPE(BattleView)

public:
    GameLevelPanel* gameLevelPanel = nullptr;
    CanvasGroup* progressCanvasGroup = nullptr;
    Slider* progressFill = nullptr;
    Text* progressText = nullptr;
    RectTransform* coinTransform = nullptr;
    Text* coinText = nullptr;
    GameObject* bossWaveToast = nullptr;
    FadeAlpha* slowDownFade = nullptr;

    // "{REMAIN_VIRUS_COUNT}{n}%" with n the whole percent still to clear, rounded up.
    static std::string ProgressText(float progress);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnOpen() override;
    void Update() override;

private:
    void OnEventGameProcedure(const EventGameProcedure& e);
    void OnEventBattle(const EventBattle& e);
    void OnEventGameData(const EventGameData& e);
    // The level strip's canvas: drawn in place (false) or lifted to sorting order 1 (true).
    void LiftLevelPanel(bool lifted);
    void ShowBuffList(bool shown);
    Task BossWave();
    Task WinSequence();
    Task LoseSequence();

    bool mLastIsBattleTouchOn = false;
    Vector2 mLevelPanelRawPos{};
    RectTransform* mLevelPanelRect = nullptr;
    int mShownPercent = -1;
    TaskHandle mBossTask;
};

} // namespace tavrine
