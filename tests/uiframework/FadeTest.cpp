// Fades of single widgets and of groups, driven by tweens over frames.
#include "ui/Fade.h"
#include "UiFrameworkFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "ui/FadeGroup.h"

namespace tavrine {
namespace {

// Builds each fade on an inactive object and only then applies the wanted state. A flag that acts
// on enabling therefore has to be set on an object made with active = false, or the moment has
// passed. Frames last 1/60 s, so the 30 frames of Settle cover half a second.
class uiframework_Fades : public test::UiFrameworkTest {
protected:
    template <class F> F* Make(const char* name, GameObject* parent = nullptr, bool active = true) {
        GameObject* g = GameObject::Create(name, parent);
        g->SetActive(false);
        F* f = g->AddComponent<F>();
        g->SetActive(active);
        return f;
    }
    // Long enough for every fade of these tests to end.
    static void Settle() { test::RunFrames(30); }
};

TEST_F(uiframework_Fades, FadeInShowsFromTheStartValueAndFadeOutHidesAtTheEnd) {
    auto* f = Make<FadeAlpha>("Panel", nullptr, false);
    int ins = 0, outs = 0;
    f->onFadeInComplete.AddListener([&] { ++ins; });
    f->onFadeOutComplete.AddListener([&] { ++outs; });
    f->FadeIn();
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_TRUE(f->isIn());
    auto* group = f->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The start value is applied by FadeIn itself, before any frame, so the panel cannot flash up
    // at full opacity.
    EXPECT_EQ(group->alpha, 0);
    test::RunFrames(4);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    EXPECT_EQ(ins, 0);
    Settle();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(ins, 1);

    f->FadeOut();
    // isIn changes as soon as the fade-out begins, while the object is switched off only at its
    // end.
    EXPECT_FALSE(f->isIn());
    Settle();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_EQ(outs, 1);
}

TEST_F(uiframework_Fades, AFadeOutStopsAFadeInStillRunning) {
    auto* f = Make<FadeScale>("Pop");
    int ins = 0;
    f->onFadeInComplete.AddListener([&] { ++ins; });
    f->FadeIn();
    test::RunFrames(3);
    // Keeps the object active after the fade-out, so that the zero scale is the only thing hiding
    // it.
    f->outSetInactive = false;
    f->FadeOut();
    Settle();
    // The interrupted fade-in must not report completion, neither when it is stopped nor later.
    EXPECT_EQ(ins, 0);
    EXPECT_EQ(f->rectTransform().localScale, (Vector3{0, 0, 0}));
    EXPECT_TRUE(f->gameObject()->activeSelf());
}

TEST_F(uiframework_Fades, ImmediateFormsSetTheEndStateAtOnceAndWinOverARunningFade) {
    auto* f = Make<FadeColor>("Tint");
    f->gameObject()->AddComponent<Image>();
    f->from = {1, 0, 0, 1};
    f->to = {0, 0, 1, 1};
    int ins = 0, outs = 0;
    f->onFadeInComplete.AddListener([&] { ++ins; });
    f->onFadeOutComplete.AddListener([&] { ++outs; });
    f->FadeOut();
    test::RunFrames(2);
    f->FadeInImmediately();
    // Raised within the call, with no frame in between.
    EXPECT_EQ(ins, 1);
    Settle(); // the fade-out that was running does not come back
    // Had the fade-out gone on, the color would have ended at from, which is red, and the object
    // would be inactive.
    EXPECT_EQ(f->GetComponent<Image>()->color, (Color{0, 0, 1, 1}));
    EXPECT_TRUE(f->gameObject()->activeSelf());
    f->FadeOutImmediately();
    // One and not two: the fade-out that was cut short never reported.
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_EQ(f->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));
}

TEST_F(uiframework_Fades, SwitchesAutoFadeOutAndFadeOnEnable) {
    auto* off = Make<FadePosition>("Off", nullptr, false);
    // Turns off both forms of fading in. The object is not even activated.
    off->enableFadeIn = false;
    off->FadeIn();
    off->FadeInImmediately();
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_FALSE(off->isIn());

    auto* blink = Make<FadeSize>("Blink", nullptr, false);
    blink->to = {200, 100};
    // The fade-out starts by itself once the fade-in is done, and both fit into the one Settle.
    blink->autoFadeOut = true;
    int outs = 0;
    blink->onFadeOutComplete.AddListener([&] { ++outs; });
    blink->FadeIn();
    Settle();
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(blink->gameObject()->activeSelf());

    auto* onEnable = Make<FadeAlpha>("Toast", nullptr, false);
    // Set while the object is inactive, so that the activation on the next line starts the fade.
    onEnable->onEnableFadeIn = true;
    onEnable->gameObject()->SetActive(true);
    EXPECT_TRUE(onEnable->isIn());
    Settle();
    EXPECT_EQ(onEnable->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(uiframework_Fades, AGroupReportsOnceWhenEveryFadeHasFinished) {
    GameObject* root = GameObject::Create("Dialog");
    auto* group = root->AddComponent<FadeGroup>();
    auto* quick = Make<FadeAlpha>("Quick", root);
    auto* slow = Make<FadeScale>("Slow", root, false); // inactive fades are found too
    // 0.3 s is 18 frames, so after the 12 frames below this fade is still running and holds back
    // the group's callback, though the quick one has finished.
    slow->fadeInDuration = 0.3f;
    int done = 0;
    group->FadeIn([&] { ++done; });
    EXPECT_EQ(group->fades().size(), 2u);
    test::RunFrames(12); // 0.2 s: the quick one is done, the slow one is not
    EXPECT_EQ(quick->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(done, 0);
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(group->hasIn());
    EXPECT_FALSE(group->hasOut());
    // A later fade-in of one member does not raise the spent callback again.
    quick->FadeIn();
    Settle();
    EXPECT_EQ(done, 1);

    int outs = 0;
    group->FadeOut([&] { ++outs; });
    // Both members reach their end state at once, but the callback passed to FadeOut is dropped
    // and never called.
    group->FadeOutImmediately(); // clears the pending callback
    Settle();
    EXPECT_EQ(outs, 0);
    EXPECT_TRUE(group->hasOut());
    EXPECT_FALSE(slow->gameObject()->activeSelf());
    // Switches off the group's own object, on top of what the fades do to theirs.
    group->HideImmidiately();
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(uiframework_Fades, AGroupWhoseFadesCannotFadeInNeverReports) {
    GameObject* root = GameObject::Create("Banner");
    for (const char* n : {"A", "B"})
        Make<FadeAlpha>(n, root)->enableFadeIn = false;
    auto* group = root->AddComponent<FadeGroup>();
    // Hidden first, so that the activation checked below can only come from FadeIn.
    root->SetActive(false);
    bool done = false;
    group->FadeIn([&] { done = true; });
    EXPECT_TRUE(root->activeSelf()); // the group shows its own object first
    Settle();
    // The callback waits for members to finish fading in. None of them starts, so it is never
    // called.
    EXPECT_FALSE(done);
}

} // namespace
} // namespace tavrine
