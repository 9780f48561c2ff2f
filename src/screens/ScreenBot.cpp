#include "screens/ScreenBot.h"

#include "app/BattleEntry.h"
#include "app/GameUtil.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/UISpace.h"
#include "screens/battle/GameEndView.h"
#include "screens/home/TutorialView.h"
#include "ui/UIManager.h"

namespace tavrine {

namespace {
constexpr int64_t kFinger = 7001;   // a finger id no real touch uses
constexpr float kSettle = 1.0f;     // seconds a screen shows before the bot acts on it
constexpr float kStartRetry = 5.0f; // seconds between tries to start a battle
// Stands for the main screen among the view types the bot watches.
const int kHome = 0;
constexpr float kHomeSettle = 3.0f; // the main screen's hints and tutorial come up within this

bool IsOpen(const TypeInfo& type) {
    ViewBase* v = UIManager::Find(type);
    return v && v->gameObject()->activeInHierarchy();
}

void TapAt(Vector2 world) {
    Vector2 screen = UISpace::WorldToScreen(world);
    EventSystem::PointerDown(kFinger, screen);
    EventSystem::PointerUp(kFinger, screen);
}
} // namespace

const TypeInfo& ScreenBot::StaticType() {
    static TypeInfo& t = RegisterClass<ScreenBot, Component>("Tavrine.ScreenBot", &Component::StaticType());
    return t;
}

ScreenBot* ScreenBot::Install() {
    static WeakRef<ScreenBot> sBot;
    if (ScreenBot* bot = sBot.get()) return bot;
    GameObject* go = GameObject::Create("ScreenBot");
    GameObject::DontDestroyOnLoad(go);
    ScreenBot* bot = go->AddComponent<ScreenBot>();
    sBot = bot;
    return bot;
}

void ScreenBot::Update() {
    const float dt = Time::unscaledDeltaTime();
    mStartCooldown = std::max(0.0f, mStartCooldown - dt);

    // What the player is looking at: the top-most screen the bot knows how to answer.
    const void* screen = nullptr;
    if (IsOpen(TutorialView::StaticType()))
        screen = &TutorialView::StaticType();
    else if (IsOpen(GameEndView::StaticType()))
        screen = &GameEndView::StaticType();
    else if (GameUtil::isInHome())
        screen = &kHome;
    if (screen != mLastScreen) {
        mLastScreen = screen;
        mSteady = 0;
        return;
    }
    mSteady += dt;
    if (!screen || mSteady < kSettle) return;

    if (screen == &TutorialView::StaticType()) {
        // Tap where the overlay points, as the player is asked to.
        if (TutorialView::target) TapAt(TutorialView::target->position());
        mSteady = 0;
    } else if (screen == &GameEndView::StaticType()) {
        if (ViewBase* end = UIManager::Find(GameEndView::StaticType()))
            end->GetType().Invoke(end, "OnClickReceive");
        mSteady = 0;
    } else if (screen == &kHome && mSteady >= kHomeSettle && mStartCooldown <= 0) {
        mStartCooldown = kStartRetry;
        BattleEntry::TryStart();
    }
}

} // namespace tavrine
