#include "app/states/LoadingState.h"

#include "ads/BaseAdsManager.h"
#include "app/GameManager.h"
#include "app/GameSystems.h"
#include "app/StateManager.h"
#include "app/states/MainState.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIRenderer.h"
#include "screens/battle/BackgroundView.h"
#include "screens/battle/BattleView.h"
#include "services/SplashProgress.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <iterator>

namespace tavrine {

namespace {
// In the order a first session opens them: the main screen's two at once, then the tutorial, the
// battle's end, the ship upgrades, the daily sign-in and the toasts. Those whose texts show as
// made also make them under the splash; the others fill theirs in when they open.
struct MadeAhead {
    const char* view;
    bool texts;
};
constexpr MadeAhead kMadeAhead[] = {
    {"MainView", true},    {"NavigationView", true},       {"TutorialView", true}, {"ResAddView", true},
    {"GameEndView", true}, {"AircraftUpgradeView", false}, {"ToastView", false},   {"DailySignView", false}};
// Texts made per loading frame for those views (the splash itself rarely makes one).
constexpr int kPrepareBuildsWhileLoading = 3;
} // namespace

const TypeInfo& LoadingState::StaticType() {
    static TypeInfo& t =
        RegisterClass<LoadingState, StateBase>("Tavrine.LoadingState", &StateBase::StaticType())
            .Field("taskFinished", &LoadingState::taskFinished);
    return t;
}

void LoadingState::OnEnter() {
    StateBase::OnEnter();
    taskFinished = false;
    // The views made ahead below make their texts under the splash, a few a frame.
    Text::SetPrepareBuilds(kPrepareBuildsWhileLoading);
    GameManager::Instance()->StartCoroutine(LoadingTask());
}

void LoadingState::OnUpdate(float deltaTime) {
    StateBase::OnUpdate(deltaTime);
    if (taskFinished) StateManager::ChangeState<MainState>();
}

void LoadingState::progress(float value) {
    SplashProgress::progress = value;
}
void LoadingState::message(const std::string& text) {
    SplashProgress::message = text;
}

void LoadingState::Publish(float value, const char* key) {
    progress(value);
    message(GameSystems::Text(key));
}

bool LoadingState::WaitTimeout(const std::string& key, float timeout, bool logError) {
    float now = Time::realtimeSinceStartup();
    auto it = mTaskWait.find(key);
    if (it == mTaskWait.end()) {
        mTaskWait[key] = now;
        return false;
    }
    if (now - it->second <= timeout) return false;
    if (logError)
        Log::Error(key + " Timeout.");
    else
        Log::Warning(key + " Timeout.");
    return true;
}

Task LoadingState::LoadingTask() {
    mTaskWait.clear();
    co_await NextFrame{};

    Publish(0.4f, "LOADING_INITIALIZE_DATA");
    co_await NextFrame{};

    GameSystems::RegisterDataProxy();
    Publish(0.5f, "LOADING_INITIALIZE_IN_APP_PURCHASE");
    co_await NextFrame{};

    Publish(0.6f, "LOADING_INITIALIZE_SETTINGS");
    co_await NextFrame{};

    GameSystems::ApplyFrameRate();
    Publish(0.7f, "LOADING_INITIALIZE_RESOURCES_ATLAS");
    co_await NextFrame{};

    GameSystems::LoadAtlases();
    Publish(0.8f, "LOADING_INITIALIZE_RESOURCES_ENTITIES");
    co_await NextFrame{};

    GameSystems::ReadEntityTemplates();
    co_await NextFrame{};

    GameSystems::WarmEntityPools();
    Publish(0.9f, "LOADING_INITIALIZE_RESOURCES_VIEWS");
    co_await NextFrame{};

    // Its texts and pieces are made while hidden, not on the battle's first frame.
    if (auto* battle = UIManager::Load<BattleView>()) UIRenderer::PrepareAhead(battle->gameObject());
    Publish(1.0f, "LOADING_INITIALIZE_RESOURCES_SOUNDS");
    co_await NextFrame{};

    Publish(1.0f, "LOADING_INITIALIZE_RESOURCES_TABLES");
    // A frame per step: read at once, the tables and the sounds made the longest frames of the
    // start. The views the main screen opens first are made alongside, hidden (nothing of theirs
    // runs until they open), so that opening one does not also build it.
    const int steps = std::max(
        {GameSystems::tableSteps(), GameSystems::soundSteps(), static_cast<int>(std::size(kMadeAhead))});
    for (int step = 0; step < steps; ++step) {
        GameSystems::PreloadSound(step);
        if (step < GameSystems::tableSteps()) GameSystems::LoadTables(step);
        if (step < static_cast<int>(std::size(kMadeAhead)))
            if (ViewBase* view = UIManager::Load(kMadeAhead[step].view); view && kMadeAhead[step].texts)
                UIRenderer::PrepareAhead(view->gameObject());
        co_await NextFrame{};
    }

    // The backdrop has been drawn under the splash by now, so its sizes are known.
    if (BackgroundView::Ins) BackgroundView::Ins->MakeSizesAhead(Display::renderer());
    co_await Until{[] { return BaseAdsManager::INSTANCE != nullptr; }};
    co_await NextFrame{};
    // What workers still make is waited for under the splash rather than drawn stretched (or
    // missing) on the main screen's first frames; the frame count of loading stays the same.
    TextureCache::FinishPending();
    Text::SetPrepareBuilds(Text::kPrepareBuildsPerFrame);
    taskFinished = true;
}

} // namespace tavrine
