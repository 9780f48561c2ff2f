/*
 * Follows the program from its start scene through its states to the main one, and checks the view
 * manager, timeouts and the quit dialog on the way. The view tests use tiny panels built from
 * prefab text by a loader of their own, while the start-up and back key tests use the real test
 * assets and registered types. Each world test resets the world first, since managers and cached
 * views outlive a single call. Time is counted in frames, at 60 to the second.
 */
#include "ads/MediationAdsManager.h"
#include "ads/TestAdNetwork.h"
#include "app/GameInit.h"
#include "app/GameManager.h"
#include "app/GameScenes.h"
#include "app/StateManager.h"
#include "app/states/LoadingState.h"
#include "app/states/MainState.h"
#include "app/states/MiningState.h"
#include "engine/core/ClassRegistration.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "screens/ScreenTypes.h"
#include "screens/home/ChoiceView.h"
#include "support/FrameDriver.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace tavrine;

namespace {

// Counts its openings and closings, so a test can see whether a repeated call reached the hooks
// again.
class PanelA : public ViewBase {
    TAVRINE_TYPE(PanelA)
public:
    int opened = 0, closed = 0;

protected:
    void OnOpen() override { ++opened; }
    void OnClose() override { ++closed; }
};
// Inherits from PanelA so that a lookup accepting derived classes would mix up the two views and
// be noticed.
class PanelB : public PanelA {
    TAVRINE_TYPE(PanelB)
};
// Registered as a view, but the fixture's loader has no prefab for it, which makes it the case of
// a failed load.
class Unbuilt : public ViewBase {
    TAVRINE_TYPE(Unbuilt)
};

const TypeInfo& PanelA::StaticType() {
    static TypeInfo& t = RegisterClass<PanelA, Component>("Tavrine.Test.PanelA", &ViewBase::StaticType());
    return t;
}
const TypeInfo& PanelB::StaticType() {
    static TypeInfo& t = RegisterClass<PanelB, Component>("Tavrine.Test.PanelB", &PanelA::StaticType());
    return t;
}
const TypeInfo& Unbuilt::StaticType() {
    static TypeInfo& t = RegisterClass<Unbuilt, Component>("Tavrine.Test.Unbuilt", &ViewBase::StaticType());
    return t;
}

// The sink points at this object and is replaced by an empty one at the end, so one capture at a
// time is the rule.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
};

class Views : public ::testing::Test {
protected:
    GameObject *bottom = nullptr, *common = nullptr, *top = nullptr;
    void SetUp() override {
        test::ResetWorld();
        Prefab::ClearCache();
        // Calling StaticType is what registers a class, and the prefab text names its components
        // by registered name. The calls while building this list do the work, so the body only
        // silences the unused variable.
        for (auto* t : {&PanelA::StaticType(), &PanelB::StaticType(), &Unbuilt::StaticType()})
            (void)t;
        GameObject* root = GameObject::Create("UIRoot");
        bottom = GameObject::Create("Bottom", root);
        common = GameObject::Create("Common", root);
        top = GameObject::Create("Top", root);
        UIManager* ui = UIManager::Instance();
        ui->bottomLayer = bottom;
        ui->commonLayer = common;
        ui->topLayer = top;
        // Gets the short class name and adds the registered prefix. "PanelA" becomes an object
        // called PanelA with one component of type Tavrine.Test.PanelA; other names give null,
        // which the manager treats as a failed load.
        ui->loadViewFunc = [](const std::string& name) -> std::shared_ptr<Prefab> {
            if (name == "PanelA" || name == "PanelB")
                return Prefab::FromText(R"({"name":")" + name + R"(","components":[{"type":"Tavrine.Test.)" +
                                            name + R"("}]})",
                                        name);
            return nullptr;
        };
    }
    void TearDown() override { test::ResetWorld(); }
};

TEST_F(Views, ReopeningMovesAViewToTheTopOfItsLayerAndRunsOnOpenAgain) {
    auto* a = UIManager::Open<PanelA>(UILayer::Common);
    auto* b = UIManager::Open<PanelB>(UILayer::Common);
    ASSERT_TRUE(a && b);
    EXPECT_GT(b->gameObject()->siblingIndex(), a->gameObject()->siblingIndex());
    EXPECT_EQ(UIManager::Open<PanelA>(UILayer::Common), a);
    // A higher sibling index means nearer the top of the layer. Reopening has moved a past b
    // without making a new view.
    EXPECT_GT(a->gameObject()->siblingIndex(), b->gameObject()->siblingIndex());
    EXPECT_EQ(a->opened, 2);
    // The same view moves to another layer, so its parent changes and the cache still holds two
    // views.
    UIManager::Open<PanelA>(UILayer::Top);
    EXPECT_EQ(a->gameObject()->parent(), top);
    // Exact class: PanelB derives from PanelA but is its own view.
    EXPECT_EQ(UIManager::Instance()->cachedViews().size(), 2u);
}

TEST_F(Views, ClosingHidesAndRunsOnCloseEachTime) {
    auto* a = UIManager::Load<PanelA>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->gameObject()->parent(), nullptr); // no layer until first opened
    UIManager::Open<PanelA>(UILayer::Bottom);
    UIManager::Close<PanelA>();
    // The view is already hidden, yet OnClose runs again, so code in that hook has to cope with
    // being called twice in a row.
    UIManager::Close<PanelA>();
    EXPECT_EQ(a->closed, 2);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    UIManager::Close<PanelB>(); // never loaded: nothing
    EXPECT_TRUE(UIManager::OpenViews().empty());
}

TEST_F(Views, LoadFailuresAreLoggedAndGiveNone) {
    LogCapture log;
    EXPECT_EQ(UIManager::Open<Unbuilt>(UILayer::Common), nullptr);
    EXPECT_EQ(UIManager::Load("MainView"), nullptr);
    UIManager::Close(Component::StaticType());
    // PanelA has not been loaded in this test, so the next call cannot be served from the cache
    // and has to ask for the loader.
    UIManager::Instance()->loadViewFunc = nullptr;
    EXPECT_EQ(UIManager::Load<PanelA>(), nullptr);
    // Compares the whole list, so the order counts too, and an extra message would fail the test
    // as surely as a missing one.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"View Load Failed: Unbuilt", "View Load Failed: MainView",
                                                    "Component is not a UIView based Type",
                                                    "UIManager Must set loadViewFunc"}));
}

class Startup : public ::testing::Test {
protected:
    // The assets and type registrations have to be in place before a scene is loaded, since scenes
    // and prefabs refer to both.
    void SetUp() override {
        test::ResetWorld();
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        RegisterGameTypes();
        RegisterScreenTypes();
        GameScenes::Register();
        // No advert to wait for: the start-up timing alone is under test.
        MediationAdsManager::networkFactory = [] {
            TestAdNetworkSettings s;
            s.fill = false;
            return std::make_unique<TestAdNetwork>(s);
        };
    }
    // The factory is static and would carry over into later tests. It is cleared after the reset,
    // when the world that used it has been taken down.
    void TearDown() override {
        test::ResetWorld();
        MediationAdsManager::networkFactory = nullptr;
    }
};

TEST_F(Startup, GameSceneWaitsForTheProtectionTimeThenStatesRunToMain) {
    SceneManager::LoadScene(0);
    auto inits = SceneManager::FindObjectsOfType<GameInit>();
    ASSERT_EQ(inits.size(), 1u);
    const float cd = inits[0]->ForceEnterGameCd;
    int frames = 0;
    // The limit of 1000 frames, nearly 17 s, turns a scene that never changes into a failed check
    // instead of an endless loop.
    while (SceneManager::activeScene()->buildIndex() == 0 && frames < 1000) {
        test::RunFrame();
        ++frames;
    }
    // Allows a window of 0.1 s, or 6 frames, after the protection time. If that time were 3 s, the
    // change would have to come between frames 180 and 186.
    EXPECT_GE(frames / 60.0, cd) << "activated before the protection time";
    EXPECT_LE(frames / 60.0, cd + 0.1);
    ASSERT_NE(StateManager::currentState(), nullptr);
    EXPECT_EQ(StateManager::currentState()->GetType().name(), "SplashState");
    test::RunFrames(2);
    EXPECT_EQ(StateManager::currentState()->GetType().name(), "LoadingState");
    test::RunFrames(20);
    EXPECT_EQ(StateManager::currentState()->GetType().name(), "MainState");
}

} // namespace

namespace {

// Each key has its own clock, which starts at its first call. For "ads", 30 frames make 0.5 s and
// are too few, while 70 make about 1.17 s and pass the limit of 1 s. "other" starts only then and
// needs 70 frames of its own.
TEST(States, WaitTimeoutAnswersTrueOnlyAfterTheTimeoutAndLogsTheKey) {
    test::ResetWorld();
    LoadingState s;
    std::vector<std::pair<LogLevel, std::string>> logged;
    Log::SetSink([&](LogLevel l, std::string_view m) { logged.emplace_back(l, std::string(m)); });
    EXPECT_FALSE(s.WaitTimeout("ads", 1.0f, true)); // first call records the time
    test::RunFrames(30);
    EXPECT_FALSE(s.WaitTimeout("ads", 1.0f, true));
    test::RunFrames(40);
    EXPECT_TRUE(s.WaitTimeout("ads", 1.0f, true));
    EXPECT_FALSE(s.WaitTimeout("other", 1.0f, false));
    test::RunFrames(70);
    EXPECT_TRUE(s.WaitTimeout("other", 1.0f, false));
    // The sink writes into a local list, so it is taken out before the list goes away.
    Log::SetSink({});
    // Only the two calls that answered true have logged. The last argument chose the level: true
    // gives an error, false a warning.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], std::make_pair(LogLevel::Error, std::string("ads Timeout.")));
    EXPECT_EQ(logged[1], std::make_pair(LogLevel::Warning, std::string("other Timeout.")));
}

// 35 steps of 0.1 s make 3.5 s, which is 3 ticks with 0.5 s carried over. The tolerance takes up
// the rounding from adding 0.1 as a float.
TEST(States, MiningTicksOncePerWholeSecondAndKeepsTheRest) {
    MiningState s;
    for (int i = 0; i < 35; ++i)
        s.OnUpdate(0.1f);
    EXPECT_EQ(s.ticks, 3);
    EXPECT_NEAR(s.time, 0.5f, 1e-4);
}

} // namespace

namespace {

TEST(BackKey, AsksWhetherToQuitWithTheSameDialogEachTime) {
    test::ResetWorld();
    Resources::SetRoot(TAVRINE_TEST_ASSETS);
    RegisterGameTypes();
    RegisterScreenTypes();
    GameObject* root = GameObject::Create("UIRoot");
    UIManager::Instance()->commonLayer = GameObject::Create("Common", root);
    // The result is not needed. The call makes sure that the manager exists before the first key
    // press.
    GameManager::Instance();
    ChoiceView* first = nullptr;
    for (int press = 0; press < 2; ++press) {
        Platform::SimulateBackKey();
        test::RunFrame();
        Platform::PollEvents(); // the key was down for one frame only
        // The lookup goes by the exact type, which is what makes the plain cast valid. A null
        // result stays null through it and is caught by the next line.
        auto* choice = static_cast<ChoiceView*>(UIManager::Find(ChoiceView::StaticType()));
        ASSERT_NE(choice, nullptr);
        EXPECT_TRUE(choice->gameObject()->activeInHierarchy());
        EXPECT_EQ(choice->body, "Quit the game?");
        if (!first) first = choice;
        EXPECT_EQ(choice, first); // cached: the same dialog opens again
        // Closed after the first press only, so the second press has to open it again and leaves
        // it open for the confirmation below.
        if (press == 0) UIManager::Close<ChoiceView>();
    }
    // Two presses alone must not end the program; only the dialog's confirm callback asks for
    // that.
    EXPECT_FALSE(Platform::quitRequested());
    // Stops here if no callback was set, because the next line calls it.
    ASSERT_TRUE(first->onConfirm);
    first->onConfirm();
    EXPECT_TRUE(Platform::quitRequested());
    // These tests have no fixture to clean up after them, so the world is reset by hand.
    test::ResetWorld();
}

} // namespace
