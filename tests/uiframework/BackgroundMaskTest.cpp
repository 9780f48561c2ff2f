// The dimmed backdrop of panels: when it is made, where it goes and what a click on it closes.
#include "ui/BackgroundMask.h"
#include "UiFrameworkFixture.h"
#include "engine/core/ClassRegistration.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/UIEventListener.h"
#include "engine/render/Image.h"

namespace tavrine {
namespace {

// A view that counts how often it is closed, so a click's effect can be told from the view merely
// being hidden.
class MaskedView : public ViewBase {
    TAVRINE_TYPE(MaskedView)

public:
    int closed = 0;

protected:
    void OnClose() override { ++closed; }
};

const TypeInfo& MaskedView::StaticType() {
    static TypeInfo& t =
        RegisterClass<MaskedView, Component>("Tavrine.Test.MaskedView", &ViewBase::StaticType());
    return t;
}

class uiframework_Backdrop : public test::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        (void)MaskedView::StaticType();
        // Header stands before Panel so that a backdrop put directly behind the panel has a
        // sibling on either side. Inner has a backdrop of its own, with closing turned off.
        views["MaskedView"] = R"({"name": "MaskedView", "components": [{"type": "Tavrine.Test.MaskedView"}],
          "children": [{"name": "Header"},
                       {"name": "Panel", "rect": {"z": 5},
                        "components": [{"type": "Tavrine.BackgroundMask", "fields": {"color": [0, 0, 0, 0.5]}}],
                        "children": [{"name": "Inner",
                          "components": [{"type": "Tavrine.BackgroundMask", "fields": {"closePanel": false}}]}]}]})";
    }
    // Counts direct children only, so the backdrop of the nested Inner is not included.
    static int Masks(GameObject* parent) {
        int n = 0;
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i)->name().find("(MASK)") != std::string::npos) ++n;
        return n;
    }
    // Calls the click handler directly, without hit testing. The backdrop must already exist and
    // carry a listener.
    static void ClickMask(GameObject* mask) {
        PointerEventData e;
        mask->GetComponent<UIEventListener>()->OnPointerClick(e);
    }
};

TEST_F(uiframework_Backdrop, IsMadeTwoFramesAfterOpeningDirectlyBehindThePanel) {
    auto* view = UIManager::Open<MaskedView>();
    GameObject* root = view->gameObject();
    GameObject* panel = root->Find("Panel");
    test::RunFrame();
    // One frame is too early; the backdrop appears in the second.
    EXPECT_EQ(Masks(root), 0);
    test::RunFrame();
    ASSERT_EQ(Masks(root), 1);
    GameObject* mask = root->Find("Panel(MASK)");
    ASSERT_NE(mask, nullptr);
    // Header keeps index 0, the backdrop takes 1 and pushes the panel to 2.
    EXPECT_EQ(mask->siblingIndex(), 1);
    EXPECT_EQ(panel->siblingIndex(), 2);
    EXPECT_EQ(mask->rectTransform().sizeDelta, (Vector2{10000, 10000}));
    // The z of 5 comes from the panel, so both lie at the same depth.
    EXPECT_EQ(mask->rectTransform().anchoredPosition3D(), (Vector3{0, 0, 5}));
    EXPECT_EQ(mask->GetComponent<Image>()->color, (Color{0, 0, 0, 0.5f}));
    EXPECT_NE(panel->Find("Inner(MASK)"), nullptr);
    test::RunFrames(3);
    EXPECT_EQ(Masks(root), 1); // one per showing, not one per frame
}

TEST_F(uiframework_Backdrop, APanelOpenedAndClosedWithinAFrameNeverMakesOne) {
    auto* view = UIManager::Open<MaskedView>();
    // Closes before the two frames have passed, so the pending backdrop must be dropped. The four
    // frames below would be enough to show a late one.
    UIManager::Close<MaskedView>();
    test::RunFrames(4);
    EXPECT_EQ(Masks(view->gameObject()), 0);
    // Closing after it was made takes it away; reopening makes a fresh one.
    UIManager::Open<MaskedView>();
    test::RunFrames(2);
    EXPECT_EQ(Masks(view->gameObject()), 1);
    UIManager::Close<MaskedView>();
    // Removal needs a frame to take effect.
    test::RunFrame();
    EXPECT_EQ(Masks(view->gameObject()), 0);
    UIManager::Open<MaskedView>();
    test::RunFrames(2);
    EXPECT_EQ(Masks(view->gameObject()), 1);
}

TEST_F(uiframework_Backdrop, AClickOnANestedPanelsBackdropClosesTheEnclosingView) {
    auto* view = static_cast<MaskedView*>(UIManager::Open<MaskedView>());
    test::RunFrames(2);
    GameObject* panel = view->gameObject()->Find("Panel");
    ClickMask(panel->Find("Inner(MASK)")); // closePanel off: only blocks
    EXPECT_EQ(view->closed, 0);
    // This one has closePanel at its default, so the click reaches the view that holds the panel
    // and closes it once.
    ClickMask(view->gameObject()->Find("Panel(MASK)"));
    EXPECT_EQ(view->closed, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    test::RunFrame();
    EXPECT_EQ(Masks(view->gameObject()), 0);
}

} // namespace
} // namespace tavrine
