#pragma once

#include "engine/core/Task.h"
#include "ui/ViewBase.h"

#include <string>
#include <vector>

namespace tavrine {

class Button;
class GameLevelPanel;
class GameObject;
class RectTransform;

// The main screen between battles: the level strip, the entries to the upgrade screens and the
// daily screens, the badges that say an upgrade is affordable, and the first-launch tutorial.
// Features unlocked in a battle are queued while the view is hidden and announced on return.
class MainView : public ViewBase {
    TAVRINE_TYPE(MainView)

public:
    GameLevelPanel* gameLevelPanel = nullptr;
    Button* baseOptionBtn = nullptr;
    Button* aircraftOptionBtn = nullptr;
    Button* coinOptionBtn = nullptr;
    // The drag hint; its first child is the pointing hand.
    RectTransform* sliderImg = nullptr;

    GameObject* canAircraftUp = nullptr;
    GameObject* canWeaponUp = nullptr;
    GameObject* canIncomeUp = nullptr;
    GameObject* dailySignObj = nullptr;
    GameObject* dailySignReddotObj = nullptr;
    GameObject* bookObj = nullptr;
    GameObject* bookReddotObj = nullptr;
    GameObject* taskObj = nullptr;
    GameObject* taskReddotObj = nullptr;
    GameObject* drawer = nullptr;
    GameObject* trialTag = nullptr;
    RectTransform* options = nullptr;

    bool needOpenTutorial = false;
    bool needOpenRate = false;

    // Name of the button on the aircraft upgrade screen that the second tutorial step points at.
    static constexpr const char* kPowerUpButtonName = "tutorialPowerUpBtn";
    // Seconds between two queued hints.
    static constexpr float kHintInterval = 2.0f;

    const std::vector<std::string>& openHints() const { return mOpenHints; }
    // True from the opening until the hints, the tutorial step or the dialog that follows them came up.
    bool hintsShowing() const { return mHintsShowing; }
    // What a level unlock queues and flags (u = the unlocked level after it).
    void OnUnlockNewLevel(int u);
    void RefreshUI();
    // 0 aircraft upgrades, 1 weapon upgrades, 2 coin upgrades; other indexes do nothing.
    void SelectOption(int i);

    void OnClickSetting();
    void OnClickDailySign();
    void OnClickBook();
    void OnClickDailyTask();
    void OnClickDrawer();
    void OnClickMining();

protected:
    void Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    Task OpenHints();
    GameObject* hand() const;
    void ShowDragHint();
    void HideDragHint();
    static RectTransform* FindPowerUpButton();

    std::vector<std::string> mOpenHints;
    bool mHintsShowing = false;
};

} // namespace tavrine
