// Every button of every view a player can open is reachable where it is drawn: the real game with
// its layers, the navigation bar and the advert banner, on a classic, a tall and a tablet screen.
#include "ads/MediationAdsManager.h"
#include "ads/TestAdNetwork.h"
#include "ads/TestAdvertView.h"
#include "app/GameScenes.h"
#include "app/StateManager.h"
#include "app/states/BattleState.h"
#include "app/states/MainState.h"
#include "app/states/MiningState.h"
#include "battle/GameModeManager.h"
#include "data/DataTestSupport.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GameLocalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "mining/Plant.h"
#include "mining/PlantDetailView.h"
#include "screens/ScreenTypes.h"
#include "screens/battle/GameEndView.h"
#include "screens/daily/BookVirusView.h"
#include "screens/home/ChoiceView.h"
#include "screens/home/NavigationView.h"
#include "support/FrameDriver.h"
#include "tables/TableRegistry.h"
#include "ui/ButtonPro.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tavrine::test {
namespace {

constexpr double kDt = 1.0 / 60;

struct Screen {
    const char* name;
    int w, h; // drawable pixels
};

// 9:16 at the window's default size, a 9:19.5 phone, a 3:4 tablet.
const Screen kScreens[] = {{"9x16", 540, 960}, {"9x19.5", 1080, 2340}, {"3x4", 1536, 2048}};

enum class Where { Main, Mining, Battle, AfterWin };

struct ViewCase {
    const char* view;
    UILayer layer;
    Where where;
    // Opened first, as the game opens it, when the view is reached through another.
    const char* over = nullptr;
    std::function<void()> prepare = {};
    // Shows what the view only sometimes shows, once it is open.
    std::function<void(ViewBase&)> opened = {};
};

std::string PathOf(const GameObject* g, const GameObject* stop = nullptr) {
    std::string path;
    for (; g && g != stop; g = g->parent())
        path = path.empty() ? g->name() : g->name() + "/" + path;
    return path;
}

// The view an object belongs to, for the report.
std::string Owner(const GameObject* g) {
    for (; g; g = g->parent())
        if (g->GetComponent<ViewBase>() || !g->parent()) return g->name();
    return "(none)";
}

bool Hittable(const GameObject& g) {
    if (!g.activeInHierarchy()) return false;
    for (const auto& c : g.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled() && gr->raycastTarget)
            return true;
    for (int i = 0; i < g.childCount(); ++i)
        if (Hittable(*g.GetChild(i))) return true;
    return false;
}

// A button, or a widget that answers presses and can be hit (a slider that only shows a level
// and takes no rays is not one).
bool Interactive(const GameObject& g) {
    for (const auto& c : g.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (dynamic_cast<Button*>(c.get()) || dynamic_cast<ButtonPro*>(c.get())) return true;
        if (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get()))
            return Hittable(g);
    }
    return false;
}

// Something of the object or below it is drawn with some colour.
bool Drawn(const GameObject& g) {
    if (!g.activeInHierarchy()) return false;
    for (const auto& c : g.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get());
            gr && gr->isActiveAndEnabled() && gr->color.a * gr->tint.a > 0.02f)
            return true;
    for (int i = 0; i < g.childCount(); ++i)
        if (Drawn(*g.GetChild(i))) return true;
    return false;
}

float GroupAlpha(const GameObject* g) {
    float a = 1;
    for (; g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->isActiveAndEnabled())
                a *= cg->alpha;
    return a;
}

// The part of the object's rectangle that shows on screen, in pixels from the bottom-left: inside
// the screen and every mask above it.
struct PixelRect {
    float x0, y0, x1, y1;
    bool empty() const { return x1 - x0 < 1 || y1 - y0 < 1; }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    void Clip(const PixelRect& o) {
        x0 = std::max(x0, o.x0), y0 = std::max(y0, o.y0), x1 = std::min(x1, o.x1), y1 = std::min(y1, o.y1);
    }
};

PixelRect PixelsOf(const GameObject& g) {
    Vector2 c[4];
    g.rectTransform().GetWorldCorners(c);
    PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector2 w : c) {
        const Vector2 p = UISpace::WorldToScreen(w);
        r.x0 = std::min(r.x0, p.x), r.y0 = std::min(r.y0, p.y), r.x1 = std::max(r.x1, p.x),
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

PixelRect VisiblePart(const GameObject& g) {
    PixelRect r = PixelsOf(g);
    r.Clip({0, 0, static_cast<float>(UISpace::screenWidth()), static_cast<float>(UISpace::screenHeight())});
    for (const GameObject* p = g.parent(); p; p = p->parent())
        if (auto* mask = p->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
            r.Clip(PixelsOf(*p));
    return r;
}

bool Reaches(Vector2 screen, const GameObject& target, std::string* hitName) {
    GameObject* hit = EventSystem::RaycastObject(screen);
    if (hitName) *hitName = hit ? Owner(hit) + ":" + PathOf(hit) : "nothing";
    return hit && (hit == &target || hit->IsChildOf(&target));
}

// Every interactive widget of `root` that shows, with what stands in its way: nothing when a press at
// its drawn centre reaches it. A backdrop as large as the screen needs only some place outside the
// panels it lies behind.
std::vector<std::string> Unreachable(GameObject& root) {
    std::vector<std::string> out;
    std::vector<GameObject*> walk{&root};
    while (!walk.empty()) {
        GameObject* g = walk.back();
        walk.pop_back();
        if (!g->activeInHierarchy()) continue;
        for (int i = 0; i < g->childCount(); ++i)
            walk.push_back(g->GetChild(i));
        if (!Interactive(*g) || !Drawn(*g) || GroupAlpha(g) < 0.02f) continue;
        const PixelRect r = VisiblePart(*g);
        if (r.empty()) continue;
        std::string hit;
        const bool backdrop = r.w() >= UISpace::screenWidth() - 1 && r.h() >= UISpace::screenHeight() - 1;
        bool ok = false;
        if (backdrop) {
            for (int i = 0; i < 9 && !ok; ++i)
                for (int j = 0; j < 16 && !ok; ++j)
                    ok =
                        Reaches({r.x0 + r.w() * (i + 0.5f) / 9, r.y0 + r.h() * (j + 0.5f) / 16}, *g, nullptr);
            if (!ok) hit = "everything";
        } else {
            ok = Reaches({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}, *g, &hit);
        }
        if (!ok) out.push_back(PathOf(g, root.parent()) + " (covered by " + hit + ")");
    }
    return out;
}

class Reachability : public StoreFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ResetWorld();
        TweenManager::Reset();
        Prefab::ClearCache();
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        UISpace::SetScreenSize(GetParam().w, GetParam().h);
        UIUtil::Reset();
        RegisterGameTypes();
        RegisterScreenTypes();
        GameScenes::Register();
        // Adverts fill, so the banner shows; a test advert that opens is closed as a player would.
        MediationAdsManager::networkFactory = [] {
            TestAdNetworkSettings s;
            s.initDelay = 0.05f;
            s.loadDelay = 0.05f;
            return std::make_unique<TestAdNetwork>(s);
        };
        TestAdvertView::botPlays = true;
        SceneManager::LoadScene(0);
        RunUntil([] { return StateName() == "MainState"; }, 30);
        ASSERT_EQ(StateName(), "MainState");
        // A player some way in: every entry unlocked, the tutorials done, energy recharging.
        DataProxy* d = D::I();
        ASSERT_NE(d, nullptr);
        GameLocalData& data = d->localData();
        data.gameLevel = data.unlockedGameLevel = 30;
        data.tutorial = 100;
        data.coin = 5000;
        data.diamond = 300;
        d->SaveLocalData();
        d->CostEnergy(5);
        // Signed in today, so the sign-in does not open by itself over the other cases.
        d->DailySign(1);
        UIManager::Close("DailySignView");
        Enter(Where::Main);
        RunUntil([] { return Banner() != nullptr; }, 5);
        ASSERT_NE(Banner(), nullptr) << "the banner shows";
    }
    void TearDown() override {
        EventSystem::CancelAll();
        ResetWorld();
        TweenManager::Reset();
        MediationAdsManager::networkFactory = nullptr;
        TestAdvertView::botPlays = false;
        UIUtil::Reset();
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        StoreFixture::TearDown();
    }

    static std::string StateName() {
        StateBase* s = StateManager::currentState();
        return s ? s->GetType().name() : "";
    }
    static GameObject* Banner() {
        auto* ads = dynamic_cast<MediationAdsManager*>(BaseAdsManager::INSTANCE);
        auto* net = ads ? dynamic_cast<TestAdNetwork*>(ads->network()) : nullptr;
        GameObject* b = net ? net->bannerObject() : nullptr;
        return b && b->activeInHierarchy() ? b : nullptr;
    }
    template <class F> static void RunUntil(F done, double limit) {
        for (double t = 0; t < limit && !done(); t += kDt)
            RunFrame(kDt);
    }
    static void Settle() {
        RunUntil([] { return false; }, 1.2);
    }

    void Enter(Where where) {
        if (where == mWhere) return;
        mWhere = where;
        switch (where) {
        case Where::Main:
            StateManager::ChangeState<MainState>();
            break;
        case Where::Mining:
            StateManager::ChangeState<MiningState>();
            break;
        case Where::Battle:
            // Battles start from the main screen.
            StateManager::ChangeState<MainState>();
            RunFrame(kDt);
            StateManager::ChangeState<BattleState>();
            break;
        case Where::AfterWin:
            if (StateName() != "BattleState") StateManager::ChangeState<BattleState>();
            RunFrame(kDt);
            GameModeManager::End(true);
            RunUntil([] { return IsOpen("GameEndView"); }, 15);
            break;
        }
        Settle();
    }
    static bool IsOpen(std::string_view name) {
        for (ViewBase* v : UIManager::OpenViews())
            if (v->GetType().name() == name) return true;
        return false;
    }

    // Opens the view as the game does, lets it settle and lists what a press cannot reach.
    void Check(const ViewCase& c) {
        SCOPED_TRACE(std::string(c.view) + " on " + GetParam().name);
        Enter(c.where);
        if (c.prepare) c.prepare();
        mWasOpen = IsOpen(c.view);
        if (c.over) UIManager::Open(c.over, UILayer::Common);
        ViewBase* view = UIManager::Open(c.view, c.layer);
        ASSERT_NE(view, nullptr) << c.view;
        if (c.opened) c.opened(*view);
        Settle();
        ASSERT_TRUE(view->gameObject()->activeInHierarchy()) << c.view << " stays open";
        for (const std::string& miss : Unreachable(*view->gameObject()))
            ADD_FAILURE() << "unreachable on " << GetParam().name << ": " << miss;
    }
    // Closes what Check opened; the screens of the place stay.
    void Leave(const ViewCase& c) {
        if (!mWasOpen) UIManager::Close(c.view);
        if (c.over) UIManager::Close(c.over);
        RunFrame(kDt);
    }

    Where mWhere = Where::Battle;
    bool mWasOpen = false;
};

TEST_P(Reachability, EveryButtonOfEveryViewAnswersWhereItIsDrawn) {
    auto firstPlant = [] {
        auto plants = SceneManager::FindObjectsOfType<Plant>();
        ASSERT_FALSE(plants.empty());
        PlantDetailView::Show(plants.front());
        UIManager::Close<PlantDetailView>();
    };
    const ViewCase cases[] = {
        // The screens themselves, with the bar over them.
        {"MainView", UILayer::Common, Where::Main},
        {"NavigationView", UILayer::Top, Where::Main},
        // What the main screen and its bar open.
        {"OptionView", UILayer::Top, Where::Main},
        {"DailySignView", UILayer::Top, Where::Main},
        {"BookView", UILayer::Common, Where::Main},
        {"BookVirusView", UILayer::Common, Where::Main, "BookView", [] { BookVirusView::VirusID = 1; }},
        {"DailyTaskView", UILayer::Common, Where::Main},
        {"DrawRewardView", UILayer::Common, Where::Main},
        {"AircraftUpgradeView", UILayer::Common, Where::Main},
        {"WeaponUpgradeView", UILayer::Common, Where::Main},
        {"CoinView", UILayer::Common, Where::Main},
        {"ExchangeView", UILayer::Common, Where::Main, "AircraftUpgradeView"},
        {"VipView", UILayer::Top, Where::Main, "CoinView"},
        {"ExchangeView", UILayer::Top, Where::Main},
        {"EnergyView", UILayer::Top, Where::Main},
        {"IncomeCollectView", UILayer::Top, Where::Main},
        {"RateView", UILayer::Top, Where::Main},
        {"DebugView", UILayer::Top, Where::Main},
        {"ChoiceView", UILayer::Common, Where::Main},
        // The mining planet.
        {"PlantView", UILayer::Common, Where::Mining},
        {"NavigationView", UILayer::Top, Where::Mining},
        {"PlantCargeView", UILayer::Common, Where::Mining},
        {"PlantDetailView", UILayer::Common, Where::Mining, nullptr, firstPlant},
        {"PlantIdleView", UILayer::Top, Where::Mining},
        // The battle and its end.
        {"BattleView", UILayer::Common, Where::Battle},
        {"GameReviveView", UILayer::Top, Where::Battle},
        {"GameEndView",
         UILayer::Common,
         Where::AfterWin,
         nullptr,
         {},
         [](ViewBase& v) { static_cast<GameEndView&>(v).mysticalBonus->SetActive(true); }},
        {"NavigationView", UILayer::Top, Where::AfterWin},
        {"DrawBenchView", UILayer::Top, Where::AfterWin},
    };
    for (const ViewCase& c : cases) {
        Check(c);
        Leave(c);
    }
}

TEST_P(Reachability, TheQuitQuestionDimsTheTopBarWithEverythingElse) {
    GameObject* coin = UIManager::Find(NavigationView::StaticType())->gameObject()->Find("Bar/Coin");
    ASSERT_NE(coin, nullptr);
    const Vector2 at = UISpace::WorldToScreen(coin->rectTransform().position());
    std::string hit;
    EXPECT_TRUE(Reaches(at, *coin, &hit)) << hit;

    Platform::SimulateBackKey();
    RunFrame(kDt);
    Platform::PollEvents();
    auto* choice = static_cast<ChoiceView*>(UIManager::Find(ChoiceView::StaticType()));
    ASSERT_TRUE(choice && choice->gameObject()->activeInHierarchy());
    GameObject* dim = choice->gameObject()->Find("Dim");
    ASSERT_NE(dim, nullptr);
    EXPECT_GT(dim->GetComponent<Graphic>()->color.a, 0.5f);
    // The backdrop lies over the bar, so the bar is drawn dimmed and takes no press.
    EXPECT_TRUE(Reaches(at, *dim, &hit)) << hit;
    EXPECT_TRUE(Unreachable(*choice->gameObject()).empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, Reachability, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

} // namespace
} // namespace tavrine::test
