// Panels keep clear of the strips drawn above them: the top bar over the common layer, the banner
// over everything.
#include "UiFrameworkFixture.h"

#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "ui/FitBetweenBands.h"
#include "ui/ReservedBand.h"

#include <algorithm>

namespace tavrine::test {
namespace {

constexpr float kBar = 125, kBanner = 200, kMargin = 12, kHalfH = 960;

class BandFit : public UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        // The layers fill the screen, as in the game.
        for (GameObject* g : {common->parent(), common, top}) {
            g->rectTransform().anchorMin = {0, 0};
            g->rectTransform().anchorMax = {1, 1};
            g->rectTransform().sizeDelta = {0, 0};
        }
        bar = Strip("Bar", top, 1, kBar);
        // The banner draws in a canvas of its own above every layer, outside the layer roots.
        GameObject* banner = Strip("Banner", nullptr, 0, kBanner);
        auto* canvas = banner->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = 100;
    }
    static GameObject* Strip(const char* name, GameObject* parent, float edge, float height) {
        GameObject* g = GameObject::Create(name, parent);
        auto& rt = g->rectTransform();
        rt.anchorMin = {0, edge};
        rt.anchorMax = {1, edge};
        rt.pivot = {0.5f, edge};
        rt.sizeDelta = {0, height};
        g->AddComponent<ReservedBand>();
        return g;
    }
    // A dialog on `layer`: a full-screen view with a panel whose close button sticks 50 above it.
    FitBetweenBands* Dialog(GameObject* layer, float height, float y) {
        GameObject* view = GameObject::Create("View", layer);
        view->rectTransform().anchorMin = {0, 0};
        view->rectTransform().anchorMax = {1, 1};
        view->rectTransform().sizeDelta = {0, 0};
        panel = GameObject::Create("Panel", view);
        panel->rectTransform().sizeDelta = {900, height};
        panel->rectTransform().anchoredPosition = {0, y};
        GameObject* close = GameObject::Create("Close", panel);
        close->rectTransform().anchorMin = close->rectTransform().anchorMax = {1, 1};
        close->rectTransform().sizeDelta = {100, 100};
        close->rectTransform().anchoredPosition = {0, 0};
        return panel->AddComponent<FitBetweenBands>();
    }
    // The lowest and highest world y of the panel and its close button.
    Vector2 Extent() const {
        float lo = 1e9f, hi = -1e9f;
        for (const GameObject* g : {panel, panel->GetChild(0)}) {
            Vector2 c[4];
            g->rectTransform().GetWorldCorners(c);
            for (const Vector2& p : c)
                lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        }
        return {lo, hi};
    }

    GameObject* bar = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(BandFit, PanelsSlideAndShrinkIntoTheRoomTheStripsAboveThemLeave) {
    const float roomUnderBar = 2 * kHalfH - kBar - kBanner - 2 * kMargin;
    const struct {
        const char* what;
        bool onTop; // opened on the top layer after the bar, so drawn over it
        float height, y;
        float factor;
        float topLimit; // the highest the panel may reach
    } cases[] = {
        {"a panel that fits stays where it is", false, 800, 0, 1, kHalfH - kBar - kMargin},
        {"a tall panel slides down from under the bar", false, 1500, 200, 1, kHalfH - kBar - kMargin},
        {"one taller than the room shrinks to it", false, 1700, 0, roomUnderBar / 1750,
         kHalfH - kBar - kMargin},
        {"a dialog over the bar only keeps off the banner", true, 1700, 0, (roomUnderBar + kBar) / 1750,
         kHalfH - kMargin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FitBetweenBands* fit = Dialog(c.onTop ? top : common, c.height, c.y);
        RunFrame();
        EXPECT_NEAR(fit->factor(), c.factor, 1e-4f);
        const Vector2 e = Extent();
        EXPECT_LE(e.y, c.topLimit + 0.01f);
        EXPECT_GE(e.x, -kHalfH + kBanner + kMargin - 0.01f);
        if (c.height == 800) {
            EXPECT_EQ(panel->rectTransform().anchoredPosition.y, c.y);
        }
        // Closed, the panel is back where its template put it.
        panel->parent()->SetActive(false);
        EXPECT_EQ(panel->rectTransform().anchoredPosition.y, c.y);
        EXPECT_EQ(panel->rectTransform().localScale.y, 1);
        GameObject::Destroy(panel->parent());
        RunFrame();
    }
}

TEST_F(BandFit, APopInTweenEndsAtTheFittedScaleAndNotBelowIt) {
    FitBetweenBands* fit = Dialog(common, 1700, 0);
    RectTransform& rt = panel->rectTransform();
    rt.localScale = {0.6f, 0.6f, 1};
    Tween::Scale(rt, 1.0f, 0.3f);
    for (int i = 0; i < 40; ++i)
        RunFrame();
    EXPECT_LT(fit->factor(), 1);
    EXPECT_NEAR(rt.localScale.y, fit->factor(), 1e-4f) << "the fit applies once over the tween's end";
    RunFrame();
    EXPECT_NEAR(rt.localScale.y, fit->factor(), 1e-4f);
    // Without the bar the room grows and the panel grows back.
    bar->SetActive(false);
    RunFrame();
    EXPECT_GT(rt.localScale.y, 0.99f * (2 * kHalfH - kBanner - 2 * kMargin) / 1750);
    EXPECT_NEAR(rt.localScale.y, fit->factor(), 1e-4f);
}

} // namespace
} // namespace tavrine::test
