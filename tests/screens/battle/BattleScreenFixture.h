#pragma once

// The game scene as the battle screens see it: the three UI layers with the backdrop and the touch
// area on the bottom one, a registered data proxy over a temporary store, the real tables and
// templates, the ship on the main screen, toasts and ship sounds recorded.
#include "aircraft/Aircraft.h"
#include "aircraft/AircraftServices.h"
#include "aircraft/AircraftTypes.h"
#include "app/GameScenes.h"
#include "app/StateManager.h"
#include "app/states/BattleState.h"
#include "app/states/MainState.h"
#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "data/DataProxyFixture.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "data/records/GameLocalData.h"
#include "data/records/GlobalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/input/EventSystem.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "entities/EntityManager.h"
#include "screens/ScreenTypes.h"
#include "screens/battle/BattleScreenTypes.h"
#include "screens/battle/InputView.h"
#include "services/BattleEntry.h"
#include "services/InputManager.h"
#include "services/ProxyManager.h"
#include "support/FrameDriver.h"
#include "tables/LT.h"
#include "tables/TableRegistry.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrine::test {

class BattleScreenFixture : public StoreFixture {
protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        StoreFixture::SetUp();
        ResetWorld();
        TweenManager::Reset();
        Prefab::ClearCache();
        GameRandom::Seed(3);
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        UISpace::SetScreenSize(1080, 1920);
        UIUtil::Reset();
        UISystem::RegisterTypes();
        RegisterGameTypes();
        RegisterAircraftTypes();
        RegisterScreenTypes();
        RegisterBattleScreenTypes();
        DataServices::showToast = [this](const std::string& t) { toasts.push_back(t); };
        AircraftServices::ResetForTests();
        AircraftServices::soundSpy = [](std::string_view name) { sounds.emplace_back(name); };
        sounds.clear();
        GlobalData::isBattleTouchOn = false;

        SceneManager::RegisterScene(91, "BattleScreens", [this](Scene&) { Build(); });
        SceneManager::LoadScene(91);
        ProxyManager::Subscribe<DataProxy>();
        RunFrame(kDt);
        // The first-battle hint would cover the screen and start battles of its own.
        D::I()->SetTutorial(100);
        StateManager::ChangeState<MainState>();
        // The home screens lie over the touch area in places; these tests touch the area alone.
        UIManager::Close("MainView");
        UIManager::Close("NavigationView");
        // The main state brings the ship in (one ship only: every ship drains the same queue).
        ship = Aircraft::ins ? Aircraft::ins : Aircraft::Create();
        ASSERT_NE(ship, nullptr);
        RunFrame(kDt);
    }

    void TearDown() override {
        for (int64_t id : {1, 2, 3})
            EventSystem::PointerUp(id, {540, 600});
        EventSystem::CancelAll();
        InputManager::Instance()->Clear();
        EntityManager::Clear();
        if (ProxyManager::GetProxy<DataProxy>()) ProxyManager::Unsubscribe<DataProxy>();
        ResetWorld();
        TweenManager::Reset();
        AircraftServices::ResetForTests();
        DataServices::Reset();
        GlobalData::isBattleTouchOn = false;
        UIUtil::Reset();
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        StoreFixture::TearDown();
    }

    static bool IsOpen(std::string_view name) {
        for (ViewBase* v : UIManager::OpenViews())
            if (v->GetType().name() == name) return true;
        return false;
    }
    static std::string StateName() {
        StateBase* s = StateManager::currentState();
        return s ? s->GetType().name() : "";
    }
    static int SoundCount(std::string_view name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    static DataProxy* Data() { return D::I(); }
    // Enters the battle the way the touch area does and lets its first frame run.
    void EnterBattle() {
        ASSERT_TRUE(BattleEntry::TryStart());
        RunFrame(kDt);
        ASSERT_EQ(StateName(), "BattleState");
    }
    // Seconds of frames at kDt until `done` holds or `limit` seconds pass; returns the time taken.
    template <class F> double RunUntil(F done, double limit) {
        double t = 0;
        while (t < limit && !done()) {
            RunFrame(kDt);
            t += kDt;
        }
        return t;
    }

    InputView* input = nullptr;
    Aircraft* ship = nullptr;
    std::vector<std::string> toasts;
    static inline std::vector<std::string> sounds;

private:
    static GameObject* Layer(const char* name, GameObject* parent) {
        GameObject* g = GameObject::Create(name, parent);
        auto& rt = g->rectTransform();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        return g;
    }
    void Build() {
        GameObject* root = Layer("UIRoot", nullptr);
        GameObject* bottom = Layer("Bottom", root);
        GameObject* common = Layer("Common", root);
        GameObject* top = Layer("Top", root);
        auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->bottomLayer = bottom;
        ui->commonLayer = common;
        ui->topLayer = top;
        ui->loadViewFunc = [](const std::string& name) { return Prefab::Load("Prefabs/UI/View/" + name); };
        ASSERT_TRUE(CreateBattleSceneObjects(bottom));
        auto found = SceneManager::FindObjectsOfType<InputView>();
        ASSERT_EQ(found.size(), 1u);
        input = found[0];
    }
};

} // namespace tavrine::test
