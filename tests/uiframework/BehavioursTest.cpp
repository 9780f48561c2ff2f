// The small scene behaviours: spinner, scrolling backdrop, link opener and tween restarter.
#include "UiFrameworkFixture.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontCache.h"
#include "engine/render/RawImage.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"
#include "tools/behaviours/BackgroundBehaviour.h"
#include "tools/behaviours/HyperLink.h"
#include "tools/behaviours/ITweenAnimation.h"
#include "tools/behaviours/Rotate.h"
#include "tools/behaviours/TweenTrigger.h"

namespace tavrine {
namespace {

// Puts GlobalData::isBattleTouchOn back to false after each test, passed or failed. The flag is
// static, so a true left behind by the backdrop test would carry over into the next test of the
// same process.
class uiframework_Behaviours : public test::UiFrameworkTest {
protected:
    void TearDown() override {
        GlobalData::isBattleTouchOn = false;
        UiFrameworkTest::TearDown();
    }
};

// With frames of 0.5 s, a step of 0.05 means 0.1 texture units per second and 0.005 means 0.01. A
// touching finger selects the fast speed and no finger the slow one, but a frame moves first at
// the speed chosen in the frame before. So the third step, the first with a finger down, still
// moves 0.005 and the fourth moves 0.05. The very first frame has no earlier choice and runs at
// the fast speed.
TEST_F(uiframework_Behaviours, TheBackdropScrollsAtTheSpeedOfTheFingerStateOneFrameLate) {
    GameObject* g = GameObject::Create("Space");
    auto* raw = g->AddComponent<RawImage>();
    raw->uvRect = {0.25f, 0, 1, 1};
    g->AddComponent<BackgroundBehaviour>();
    const double dt = 0.5;
    struct Step {
        bool touching;
        float scrolled; // texture units moved in this frame
    } steps[] = {{false, 0.05f}, {false, 0.005f}, {true, 0.005f},
                 {true, 0.05f},  {false, 0.05f},  {false, 0.005f}};
    float y = 0;
    for (const Step& s : steps) {
        GlobalData::isBattleTouchOn = s.touching;
        test::RunFrame(dt);
        y += s.scrolled;
        // The expected offset is a running sum, ending at 0.165, so a wrong step also shows in the
        // frames after it.
        EXPECT_NEAR(raw->uvRect.y, y, 1e-6);
    }
    // The scroll may change y alone. The 0.25 set at the start differs from zero so that a
    // rectangle rebuilt from defaults would be noticed.
    EXPECT_EQ(raw->uvRect.x, 0.25f);
    EXPECT_EQ(raw->uvRect.width, 1);
}

TEST_F(uiframework_Behaviours, RotateSpinsAboutYFromWhereItStarted) {
    GameObject* g = GameObject::Create("Planet");
    g->rectTransform().localEulerAngles = {10, 20, 30};
    auto* r = g->AddComponent<Rotate>();
    // Four frames of 0.25 s make one second, which takes y from its starting 20 to 120, a rate of
    // 100 degrees per second. Starting from 0 instead would give 100.
    test::RunFrames(4, 0.25);
    EXPECT_NEAR(r->angle_y, 120, 1e-3);
    EXPECT_NEAR(g->rectTransform().localEulerAngles.y, 120, 1e-3);
    EXPECT_EQ(g->rectTransform().localEulerAngles.x, 10);
    EXPECT_EQ(g->rectTransform().localEulerAngles.z, 30);
}

// Ranges are half-open and count positions in the shown text, after the tags are gone: in "Read
// terms now" the label covers 5 up to but not including 10. In the third case the second link
// begins at 1, where the first ended, because the tags between them take no room. The id may stand
// in double quotes, single quotes or none. A tag that is never closed stays in the text as it was
// and yields no link.
TEST_F(uiframework_Behaviours, LinkTagsBecomeLabelsWithTheirRanges) {
    struct Case {
        const char* rich;
        const char* shown;
        std::vector<std::pair<std::string, std::pair<size_t, size_t>>> links;
    } cases[] = {
        {"plain", "plain", {}},
        {"Read <link=\"https://a.example\">terms</link> now",
         "Read terms now",
         {{"https://a.example", {5, 10}}}},
        {"<link=x>1</link><link='y'>22</link>", "122", {{"x", {0, 1}}, {"y", {1, 3}}}},
        {"open <link=\"z\">never closed", "open <link=\"z\">never closed", {}},
    };
    for (const Case& c : cases) {
        std::vector<HyperLink::Link> links;
        EXPECT_EQ(HyperLink::ParseLinks(c.rich, links), c.shown);
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the same i.
        ASSERT_EQ(links.size(), c.links.size()) << c.rich;
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].id, c.links[i].first);
            EXPECT_EQ(links[i].begin, c.links[i].second.first);
            EXPECT_EQ(links[i].end, c.links[i].second.second);
        }
    }
}

TEST_F(uiframework_Behaviours, ALinkIsFoundUnderItsLabelAndNowhereElse) {
    Resources::SetRoot(TAVRINE_TEST_ASSETS);
    UISpace::SetScreenSize(1080, 1920);
    GameObject* g = GameObject::Create("Terms");
    // The object stays inactive while text, font size and rectangle are set, so that the link
    // component finds the rich text in place when it is enabled. The check right after activation
    // shows that the tags are stripped then, without waiting for a frame.
    g->SetActive(false);
    Text* text = g->AddComponent<Text>();
    text->text = "Go <link=\"https://x.example\">here</link> now";
    text->fontSize = 40;
    text->wrap = false;
    g->rectTransform().sizeDelta = {800, 100};
    auto* link = g->AddComponent<HyperLink>();
    g->SetActive(true);
    EXPECT_EQ(text->text, "Go here now");
    TTF_Font* font = FontCache::Get(text->font, 40);
    if (!font) GTEST_SKIP() << "no font in the built assets";
    // Measures the line from its start up to a given point in the font the label uses. The result
    // is added directly to world coordinates as an x offset.
    auto width = [font](const char* s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s, &w, &h);
        return static_cast<float>(w);
    };
    // The rectangle is centred on the world origin: its top-left corner is (-400, 50).
    const float y = 50 - TTF_FontHeight(font) * 0.5f;
    const float left = -400;
    // The middle of the label is the mean of the widths before and after it. If "Go " were 60 wide
    // and "Go here" 140, the point would lie 100 from the left edge, at x = -300. afterLabel finds
    // the middle of "now" in the same way.
    float inLabel = left + (width("Go ") + width("Go here")) * 0.5f;
    float beforeLabel = left + width("G") * 0.5f;
    float afterLabel = left + (width("Go here ") + width("Go here now")) * 0.5f;
    const HyperLink::Link* hit = link->FindLink({inLabel, y});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->id, "https://x.example");
    EXPECT_EQ(link->FindLink({beforeLabel, y}), nullptr);
    EXPECT_EQ(link->FindLink({afterLabel, y}), nullptr);
    EXPECT_EQ(link->FindLink({inLabel, y - 60}), nullptr); // below the line
    // A new rich text set on the widget is taken up again.
    text->text = "<link=b>all</link>";
    // The component notices the changed text during a frame, so the stripped text and the new link
    // list can only be checked after one. The list is replaced, not extended, hence a single link.
    test::RunFrame();
    EXPECT_EQ(text->text, "all");
    ASSERT_EQ(link->links().size(), 1u);
}

TEST_F(uiframework_Behaviours, OnlyWebAndMailLinksAreOpenableWhateverTheirCase) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c : {Case{"https://x.example/terms", true}, Case{"http://x.example", true},
                          Case{"HTTPS://X.EXAMPLE", true}, Case{"mailto:help@x.example?subject=Hi", true},
                          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                          Case{"market://details?id=x", false}, Case{"intent://x#Intent;end", false},
                          Case{"x.example/terms", false}, Case{"https:", false}, Case{"https:x", false},
                          Case{"mailto:", false}, Case{" https://x.example", false},
                          Case{"https://x.example/\n--flag", false}, Case{"", false}})
        EXPECT_EQ(HyperLink::IsOpenable(c.url), c.opens) << c.url;
}

// Tapped as a player would, through the input system: a web link opens, anything else is logged
// and left closed.
TEST_F(uiframework_Behaviours, TappingALinkOpensItOnlyWhenItIsAWebOrMailLink) {
    Resources::SetRoot(TAVRINE_TEST_ASSETS);
    UISpace::SetScreenSize(1080, 1920);
    // Headless, opening a link only logs "Open link: ...".
    struct Headless {
        // Remembers the mode before it is switched below. The destructor restores it however the
        // test ends, including the early returns made by GTEST_SKIP and the ASSERT macros.
        bool was = Platform::headless();
        ~Headless() { Platform::SetHeadless(was); }
    } headless;
    Platform::SetHeadless(true);
    std::vector<std::string> opened;
    // This sink replaces the one the fixture installed, so it has to go on filling errors itself.
    // "Open link: " is 11 characters long, and substr(11) therefore leaves just the address.
    Log::SetSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
        if (m.rfind("Open link: ", 0) == 0) opened.emplace_back(m.substr(11));
    });
    GameObject* g = GameObject::Create("Terms");
    g->SetActive(false);
    Text* text = g->AddComponent<Text>();
    text->fontSize = 40;
    text->wrap = false;
    g->rectTransform().sizeDelta = {800, 100};
    g->AddComponent<HyperLink>();
    g->SetActive(true);
    TTF_Font* font = FontCache::Get(text->font, 40);
    if (!font) GTEST_SKIP() << "no font in the built assets";
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "open", &w, &h);
    // The middle of the label, worked out from the rectangle's top-left corner at (-400, 50) and
    // turned into screen coordinates, which the pointer events take. Every case shows the same
    // word, so one point serves them all.
    const Vector2 onLabel = UISpace::WorldToScreen({-400 + w * 0.5f, 50 - TTF_FontHeight(font) * 0.5f});
    struct Case {
        std::string url;
        bool opens;
    };
    for (const Case& c : {Case{"https://x.example/terms", true}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"mailto:a@x.example", true}}) {
        opened.clear();
        errors.clear();
        text->text = "<link=\"" + c.url + "\">open</link>";
        test::RunFrame();
        // Stops here if the tags were not taken out, since the word would then not be under the
        // tap point.
        ASSERT_EQ(text->text, "open");
        // A press and a release at the same point with the same pointer id make up the tap.
        EventSystem::PointerDown(-1, onLabel);
        EventSystem::PointerUp(-1, onLabel);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
        // A refused link must log exactly one error, and an opened one none. The check also guards
        // the errors[0] below.
        ASSERT_EQ(errors.size(), c.opens ? 0u : 1u) << c.url;
        if (!c.opens) {
            EXPECT_NE(errors[0].find(c.url), std::string::npos) << errors[0];
        }
    }
}

// Counts its restarts. It is both a component, so it can sit on an object, and an ITweenAnimation,
// which is what the trigger looks for.
class Wiggle : public Component, public ITweenAnimation {
    TAVRINE_TYPE(Wiggle)

public:
    int restarts = 0;
    void RestartAnimation() override { ++restarts; }
};

// The reference is a function-local static, so the class is registered once, on the first call.
const TypeInfo& Wiggle::StaticType() {
    static TypeInfo& t = RegisterClass<Wiggle, Component>("Tavrine.Test.Wiggle", &Component::StaticType());
    return t;
}

TEST_F(uiframework_Behaviours, TweenTriggerRestartsTheAnimationsBelowItWhenEnabled) {
    for (bool always : {false, true}) {
        SCOPED_TRACE(always);
        GameObject* root = GameObject::Create("Reward");
        // Built inactive so that both trigger flags are set before the first enabling, which
        // already acts on them.
        root->SetActive(false);
        auto* own = root->AddComponent<Wiggle>();
        GameObject* hidden = GameObject::Create("Hidden", root);
        hidden->SetActive(false);
        auto* inner = hidden->AddComponent<Wiggle>();
        auto* trigger = root->AddComponent<TweenTrigger>();
        trigger->getCompsAlways = always;
        trigger->triggerOnEnable = true;
        root->SetActive(true);
        EXPECT_EQ(own->restarts, 1);
        // The child object is inactive, yet its animation is restarted too: the search does not
        // skip hidden objects.
        EXPECT_EQ(inner->restarts, 1);
        // One added later is only picked up when the trigger looks again each time.
        auto* late = GameObject::Create("Late", root)->AddComponent<Wiggle>();
        root->SetActive(false);
        root->SetActive(true);
        EXPECT_EQ(own->restarts, 2);
        // With getCompsAlways off, the second enabling reuses the list gathered at the first,
        // which lacks the late component, and its count stays 0. With it on, the search runs again
        // and the count becomes 1.
        EXPECT_EQ(late->restarts, always ? 1 : 0);
        GameObject::Destroy(root);
        test::RunFrame();
    }
}

} // namespace
} // namespace tavrine
