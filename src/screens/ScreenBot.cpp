#include "screens/ScreenBot.h"

#include "ads/TestAdvertView.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"
#include "screens/battle/GameEndView.h"
#include "screens/battle/GameReviveView.h"
#include "screens/home/MainView.h"
#include "screens/home/TutorialView.h"
#include "services/BattleEntry.h"
#include "services/GameUtil.h"
#include "shop/TestPurchaseView.h"
#include "ui/UIManager.h"

namespace tavrine {

namespace {
constexpr int64_t kFinger = 7001;   // a finger id no real touch uses
constexpr float kSettle = 1.0f;     // seconds a screen shows before the bot acts on it
constexpr float kStartRetry = 5.0f; // seconds between tries to start a battle
// Stands for the main screen among the screens the bot watches.
const int kHome = 0;
constexpr float kHomeSettle = 3.0f; // the main screen's hints and tutorial come up within this

bool IsOpen(ViewBase* v) {
    return v && v->gameObject()->activeInHierarchy();
}

void TapAt(Vector2 world) {
    Vector2 screen = UISpace::WorldToScreen(world);
    EventSystem::PointerDown(kFinger, screen);
    EventSystem::PointerUp(kFinger, screen);
}

// Past the touch area's start threshold, in drag events of a few pixels each.
void DragAt(Vector2 world) {
    Vector2 screen = UISpace::WorldToScreen(world);
    EventSystem::PointerDown(kFinger, screen);
    for (int i = 0; i < 4; ++i) {
        screen.x += 15;
        EventSystem::PointerMove(kFinger, screen);
    }
    EventSystem::PointerUp(kFinger, screen);
}

// The answers of the screens every build has.
void AddBuiltInAnswers() {
    static bool done = false;
    if (done) return;
    done = true;
    // Tap where the overlay points, as the player is asked to; a hint that lets touches through
    // (the first launch's "drag to fly") is answered with a drag, as on the ship.
    ScreenBot::AddAnswer(TutorialView::StaticType(), ScreenBot::kTutorialPriority, [](ViewBase&) {
        if (!TutorialView::target) return;
        if (TutorialView::touchThrough)
            DragAt(TutorialView::target->position());
        else
            TapAt(TutorialView::target->position());
    });
    ScreenBot::AddAnswer(GameEndView::StaticType(), ScreenBot::kScreenPriority,
                         [](ViewBase& end) { end.GetType().Invoke(&end, "OnClickReceive"); });
    // A crashed player takes the revival on offer: the advert one, or the diamond one for VIPs.
    ScreenBot::AddAnswer(GameReviveView::StaticType(), ScreenBot::kDialogPriority, [](ViewBase& revive) {
        revive.GetType().Invoke(&revive, GameReviveView::isDiamondRevive() ? "OnClickDiamondRevive"
                                                                           : "OnClickAdRevive");
    });
}
} // namespace

const TypeInfo& ScreenBot::StaticType() {
    static TypeInfo& t = RegisterClass<ScreenBot, Component>("Tavrine.ScreenBot", &Component::StaticType());
    return t;
}

std::vector<ScreenBot::Entry>& ScreenBot::answers() {
    static std::vector<Entry> sAnswers;
    return sAnswers;
}

void ScreenBot::AddAnswer(const TypeInfo& viewType, int priority, Answer answer) {
    for (Entry& e : answers()) {
        if (e.type == &viewType) {
            e.priority = priority;
            e.answer = std::move(answer);
            return;
        }
    }
    answers().push_back({&viewType, priority, std::move(answer)});
}

const ScreenBot::Entry* ScreenBot::FrontEntry(ViewBase** view) {
    AddBuiltInAnswers();
    const Entry* best = nullptr;
    *view = nullptr;
    for (const Entry& e : answers()) {
        ViewBase* v = UIManager::Find(*e.type);
        if (!IsOpen(v) || (best && best->priority >= e.priority)) continue;
        best = &e;
        *view = v;
    }
    return best;
}

ViewBase* ScreenBot::FrontView() {
    ViewBase* view = nullptr;
    FrontEntry(&view);
    return view;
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

    // A full-screen advert covers everything; the advert closes itself for the bot.
    if (TestAdvertView::Showing()) {
        mLastScreen = nullptr;
        mSteady = 0;
        return;
    }
    // The test store's sheet covers the screen; the demo player spends no money: it taps Cancel
    // once the sheet has settled.
    if (TestPurchaseView* sheet = TestPurchaseView::Showing()) {
        if (sheet != mLastScreen) {
            mLastScreen = sheet;
            mSteady = 0;
        } else if ((mSteady += dt) >= kSettle && sheet->cancelButton && !sheet->confirmed()) {
            TapAt(sheet->cancelButton->rectTransform().position());
            mSteady = 0;
        }
        return;
    }
    // What the player is looking at: the front screen the bot knows how to answer, else the main screen.
    ViewBase* view = nullptr;
    const Entry* entry = FrontEntry(&view);
    const void* screen = view ? static_cast<const void*>(view) : (GameUtil::isInHome() ? &kHome : nullptr);
    if (screen != mLastScreen) {
        mLastScreen = screen;
        mSteady = 0;
        return;
    }
    mSteady += dt;
    if (!screen || mSteady < kSettle) return;

    if (entry) {
        Answer answer = entry->answer; // the answer may register others
        answer(*view);
        mSteady = 0;
    } else if (MainView* main = static_cast<MainView*>(UIManager::Find(MainView::StaticType()));
               main && main->hintsShowing()) {
        // A player reads the unlock hints and meets the dialog after them before flying again.
        mSteady = 0;
    } else if (mSteady >= kHomeSettle && mStartCooldown <= 0) {
        mStartCooldown = kStartRetry;
        BattleEntry::TryStart();
    }
}

} // namespace tavrine
