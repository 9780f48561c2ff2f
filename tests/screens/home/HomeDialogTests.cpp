// The toast queue, the choice and please-wait dialogs, the tutorial overlay and the hollow-out veil.
#include "HomeFixture.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"
#include "screens/home/ChoiceView.h"
#include "screens/home/HoldOnView.h"
#include "screens/home/HollowOutMask.h"
#include "screens/home/TutorialView.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"

namespace tavrine::test {
namespace {

// Drives the home screen's small overlays through their static entry points and steps time by hand
// with Frames and RunFrame, so each check falls at a known age of a toast or step. The overlays
// are single cached views found by type, and they keep static state such as the queue, the open
// flag and the tutorial's target. Two fixtures share the file: one for toasts and dialogs, one
// that builds buttons for the tutorial to point at. The last test draws the scene with and without
// the veil and compares the pixels.
class Dialogs : public HomeFixture {
protected:
    ToastView* toast() { return static_cast<ToastView*>(UIManager::Find(ToastView::StaticType())); }
    bool toastShown() { return toast() && toast()->gameObject()->activeInHierarchy(); }
};

TEST_F(Dialogs, ToastsOfOneFrameAreAllShownInOrder) {
    // The data rules' toasts go into the same queue.
    DataServices::ShowToast("first");
    // The first message is on screen already, so this one waits. The repeat below is compared with
    // what is waiting and dropped, which leaves one pending.
    Toast::Show("second");
    Toast::Show("second"); // a repeat of a waiting message is dropped
    ASSERT_TRUE(toastShown());
    EXPECT_EQ(toast()->text->text, "first");
    EXPECT_EQ(ToastView::pending().size(), 1u);

    // While another message waits, the current one gives way after kMinShow instead of its full
    // life. The checks stand 0.1 s before that moment and 0.05 s after it.
    Frames(ToastView::kMinShow - 0.1f);
    EXPECT_EQ(ToastView::currentText(), "first");
    Frames(0.15f);
    EXPECT_EQ(ToastView::currentText(), "second");
    EXPECT_EQ(toast()->text->text, "second");
    // It pops open sideways, then holds at full width.
    EXPECT_LT(toast()->viewRect().localScale.x, 1.0f);
    // Only the width is animated, so the height has to be exactly 1 while the width may be off by
    // a rounding error.
    Frames(0.3f);
    EXPECT_NEAR(toast()->viewRect().localScale.x, 1.0f, 1e-4f);
    EXPECT_EQ(toast()->viewRect().localScale.y, 1.0f);

    // The last one lives its full 2.4 s, then the view closes.
    Frames(ToastView::kLifeTime - 0.5f);
    // The second toast is about 0.05 + 0.3 + 1.9 = 2.25 s old here, still within its 2.4 s. The
    // next 0.3 s takes it past the end.
    EXPECT_TRUE(toastShown());
    Frames(0.3f);
    EXPECT_FALSE(toastShown());
}

TEST_F(Dialogs, ALoneToastLivesTwoPointFourSeconds) {
    Toast::Show("hello");
    Frames(1.5f);
    Toast::Show("hello"); // the same message again while it is up: not repeated
    EXPECT_TRUE(ToastView::pending().empty());
    // 1.5 + 0.8 = 2.3 s is just inside the life and 0.15 s more is outside. A repeat that
    // restarted the timer would keep the toast up at the last check.
    Frames(0.8f);
    EXPECT_TRUE(toastShown());
    Frames(0.15f);
    EXPECT_FALSE(toastShown());
    Toast::Show("again");
    EXPECT_TRUE(toastShown());
    // The view is reused, so its age must start again from 0, or the new message would vanish at
    // once.
    EXPECT_EQ(toast()->elapsed(), 0);
}

TEST_F(Dialogs, ChoiceRunsItsActionOnConfirmAndForgetsItOnClose) {
    int confirmed = 0;
    // The action holds a reference to a local counter, which is fine as long as the view lets go
    // of it before the test ends.
    ChoiceView* choice = ChoiceView::Ask("Quit the game?", [&] { ++confirmed; });
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->bodyTxt->text, "Quit the game?");
    choice->OnClickConfirm();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(choice->gameObject()->activeInHierarchy()); // the action decides whether to close

    choice->OnClickCancel();
    EXPECT_FALSE(choice->gameObject()->activeInHierarchy());
    // The cached view outlives the question. Dropping the text and the action on close keeps a
    // later opening from running an old action.
    EXPECT_TRUE(choice->body.empty());
    EXPECT_FALSE(choice->onConfirm);
    // Reopened without a new question, confirm does nothing.
    UIManager::Open<ChoiceView>(UILayer::Common);
    choice->OnClickConfirm();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(Dialogs, HoldOnOpensAndClosesOnce) {
    // Calls are not counted: two Show calls are undone by a single Hide.
    HoldOn::Show();
    HoldOn::Show();
    auto* view = UIManager::Find(HoldOnView::StaticType());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(HoldOn::isOpening);
    EXPECT_TRUE(view->gameObject()->activeInHierarchy());
    HoldOn::Hide();
    EXPECT_FALSE(HoldOn::isOpening);
    EXPECT_FALSE(view->gameObject()->activeInHierarchy());
    // Hiding what is already hidden must do nothing. No check follows, since getting past the call
    // is the test.
    HoldOn::Hide();
}

// Makes buttons with or without a canvas of their own, because the overlay treats the two
// differently: it adds a canvas and later removes it, or borrows the existing one and puts its
// settings back.
class Tutorial : public HomeFixture {
protected:
    // A button under the common layer, as a screen's control would be.
    Button* MakeButton(const char* name, bool ownCanvas) {
        GameObject* go = GameObject::Create(name, scene->common);
        go->rectTransform().sizeDelta = {200, 100};
        go->rectTransform().anchoredPosition = {100, -300};
        if (ownCanvas) {
            auto* c = go->AddComponent<Canvas>();
            // An order of 7 differs from the lift order, so a canvas that was not restored can be
            // told from one that was.
            c->sortingOrder = 7;
        }
        return go->AddComponent<Button>();
    }
    TutorialView* view() { return static_cast<TutorialView*>(UIManager::Find(TutorialView::StaticType())); }
};

TEST_F(Tutorial, StepsAdvanceOnTapAfterTheControlsOwnClick) {
    Button* first = MakeButton("First", false);
    Button* second = MakeButton("Second", true);
    std::vector<std::string> order;
    first->onClick.AddListener([&] { order.push_back("first's own click"); });
    RunFrame();

    // The second step begins inside the first one's callback, so the overlay has to finish with
    // the old target before it calls back, or its cleanup would undo the new step.
    TutorialView::Begin(&first->rectTransform(), "Tap here", 0, [&] {
        order.push_back("step 1 done");
        TutorialView::Begin(&second->rectTransform(), "And here", 2, [&] { order.push_back("step 2 done"); });
    });
    ASSERT_NE(view(), nullptr);
    // The control had no canvas. The overlay gave it one with its own sorting order, which lifts
    // it above the veil without moving it in the hierarchy.
    Canvas* lifted = first->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, TutorialView::kLiftOrder);
    // False records that the canvas was added by the overlay and has to be removed afterwards.
    EXPECT_FALSE(view()->hasCanvas);
    EXPECT_EQ(view()->title->text, "Tap here");
    RunFrame();
    // The hand sits on the control, at its size.
    EXPECT_NEAR(view()->handRect->position().x, first->rectTransform().position().x, 0.01f);
    EXPECT_NEAR(view()->handRect->sizeDelta.x, 200, 0.01f);

    // One tap runs both listeners. The control's own comes first, so a step ends after the control
    // has done its work.
    first->onClick.Invoke();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "first's own click");
    EXPECT_EQ(order[1], "step 1 done");
    // Step 2 lifted the second control, which keeps its own canvas.
    EXPECT_TRUE(view()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(view()->hasCanvas);
    EXPECT_EQ(TutorialView::target, &second->rectTransform());
    EXPECT_EQ(second->gameObject()->GetComponent<Canvas>()->sortingOrder, TutorialView::kLiftOrder);
    RunFrame();
    // The first control lost the canvas the overlay added, and its tap no longer advances anything.
    EXPECT_EQ(first->gameObject()->GetComponent<Canvas>(), nullptr);
    first->onClick.Invoke();
    // The order was 2 long and this tap adds just the control's own entry. A listener left behind
    // would have made it 4 or more.
    EXPECT_EQ(order.size(), 3u);

    second->onClick.Invoke();
    EXPECT_EQ(order.back(), "step 2 done");
    // This callback starts no further step, so the overlay closes.
    EXPECT_FALSE(view()->gameObject()->activeInHierarchy());
    Canvas* own = second->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(own, nullptr);
    // The borrowed canvas is still there with its old order, and no longer overrides the sorting.
    EXPECT_EQ(own->sortingOrder, 7);
    EXPECT_FALSE(own->overrideSorting);
}

TEST_F(Tutorial, AControlDestroyedUnderTheOverlayLetsItCloseCleanly) {
    Button* doomed = MakeButton("Doomed", false);
    RunFrame();
    TutorialView::Begin(&doomed->rectTransform(), "Tap", 1, [] {});
    // The overlay still points at this control, so the frames that follow and the close must cope
    // with a target that is gone.
    GameObject::Destroy(doomed->gameObject());
    RunFrames(2);
    UIManager::Close<TutorialView>();
    EXPECT_FALSE(view()->gameObject()->activeInHierarchy());
    Button* next = MakeButton("Next", false);
    RunFrame();
    // A step may have no callback. Beginning one here shows that nothing of the destroyed target
    // is left in the overlay.
    TutorialView::Begin(&next->rectTransform(), "Next", 1, nullptr);
    EXPECT_EQ(view()->tappedButton(), next);
}

TEST_F(Tutorial, TheVeilHasAHoleOverTheTargetThatTapsPassThrough) {
    Button* target = MakeButton("Target", false);
    RunFrame();
    TutorialView::Begin(&target->rectTransform(), "", -1, nullptr);
    auto* mask = view()->gameObject()->GetComponentInChildren<HollowOutMask>();
    ASSERT_NE(mask, nullptr);
    // The veil is stretched over the screen, so its space is the world's.
    Vector2 corners[4];
    target->rectTransform().GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, so they give the hole's minimum and
    // maximum.
    EXPECT_NEAR(mask->targetMin().x, corners[0].x, 0.01f);
    EXPECT_NEAR(mask->targetMin().y, corners[0].y, 0.01f);
    EXPECT_NEAR(mask->targetMax().x, corners[2].x, 0.01f);
    EXPECT_NEAR(mask->targetMax().y, corners[2].y, 0.01f);
    // False means the veil does not take the tap, so it reaches the button below. Five units
    // beyond the corner the veil takes it again.
    EXPECT_FALSE(mask->IsRaycastLocationValid(target->rectTransform().position()));
    EXPECT_TRUE(mask->IsRaycastLocationValid({corners[2].x + 5, corners[2].y + 5}));
    // Direction -1: no hand placement.
    EXPECT_FALSE(view()->radioDirection->gameObject()->activeSelf());

    // The count is compared with this starting value, since opening the overlay has built the mesh
    // already.
    const int builds = mask->meshBuilds();
    RunFrames(3);
    EXPECT_EQ(mask->meshBuilds(), builds); // a still target leaves the mesh alone
    target->rectTransform().anchoredPosition.x += 40;
    RunFrame();
    EXPECT_EQ(mask->meshBuilds(), builds + 1);
    // The corners were read before the move, so the hole's edge should now lie 40 further right.
    EXPECT_NEAR(mask->targetMin().x, corners[0].x + 40, 0.01f);

    // Without a target the hole shrinks to nothing, and the veil takes taps where the button is as
    // well.
    mask->SetTarget(nullptr);
    EXPECT_EQ(mask->targetMin().x, 0);
    EXPECT_EQ(mask->targetMax().y, 0);
    EXPECT_TRUE(mask->IsRaycastLocationValid(target->rectTransform().position()));
}

// The veil is drawn as bands around the hole (triangles over the whole screen cost the tutorial's
// frames several milliseconds): it darkens everything up to the hole's edges and nothing inside.
TEST_F(Tutorial, TheVeilDarkensUpToTheHoleAndLeavesItClear) {
    Button* target = MakeButton("Target", false);
    RunFrame();
    TutorialView::Begin(&target->rectTransform(), "", -1, nullptr);
    RunFrame();
    auto* mask = view()->gameObject()->GetComponentInChildren<HollowOutMask>();
    ASSERT_NE(mask, nullptr);
    const int w = UISpace::screenWidth(), h = UISpace::screenHeight();
    // A fixed format of 32 bits per pixel lets the pixels be read below as plain 32-bit numbers.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Returns a copy, because both shots are drawn into the same surface and the second would
    // overwrite the first. The caller frees it.
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 200, 200, 200, 255);
        SDL_RenderClear(renderer);
        UIRenderer::DrawTo(renderer, w, h);
        return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    };
    SDL_Surface* veiled = draw();
    // Only the veil is switched off for the second shot, so a difference between the two comes
    // from the veil alone.
    mask->gameObject()->SetActive(false);
    SDL_Surface* clear = draw();
    Vector2 corners[4];
    target->rectTransform().GetWorldCorners(corners);
    const Vector2 lo = UISpace::WorldToScreen(corners[0]), hi = UISpace::WorldToScreen(corners[2]);
    // Rows in the surface run downwards while y runs up, so the row is flipped: with a height of
    // 100, y = 5 is row 94. The pitch is in bytes, and dividing by 4 gives pixels per row.
    auto pixel = [h](SDL_Surface* s, float x, float y) { // screen position, y up
        return static_cast<uint32_t*>(
            s->pixels)[(h - 1 - static_cast<int>(y)) * (s->pitch / 4) + static_cast<int>(x)];
    };
    // The lowest byte is blue in this format. Comparing the two shots at the same place makes the
    // test independent of the colour the button or the background has there.
    auto darker = [&](float x, float y) {
        return (pixel(veiled, x, y) & 0xFF) < (pixel(clear, x, y) & 0xFF);
    };
    const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    EXPECT_FALSE(darker(cx, cy));
    {
        // Three pixels to either side of an edge are enough to avoid rounding at the edge itself,
        // yet would still catch a gap between a band and the hole.
        const float d = 3;
        EXPECT_FALSE(darker(lo.x + d, cy));
        EXPECT_FALSE(darker(hi.x - d, cy));
        EXPECT_FALSE(darker(cx, lo.y + d));
        EXPECT_FALSE(darker(cx, hi.y - d));
        EXPECT_TRUE(darker(lo.x - d, cy));
        EXPECT_TRUE(darker(hi.x + d, cy));
        EXPECT_TRUE(darker(cx, lo.y - d));
        EXPECT_TRUE(darker(cx, hi.y + d));
        // Diagonal points lie where the side bands meet those above and below, so a gap at a
        // corner would show here.
        EXPECT_TRUE(darker(lo.x - d, lo.y - d));
        EXPECT_TRUE(darker(hi.x + d, hi.y + d));
    }
    // Points near two opposite screen corners show that the bands reach out to the edges of the
    // screen.
    EXPECT_TRUE(darker(5, 5));
    EXPECT_TRUE(darker(w - 5, h - 5));
    SDL_FreeSurface(veiled);
    SDL_FreeSurface(clear);
    // The renderer draws into the surface, so it is destroyed before the surface is freed.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace tavrine::test
