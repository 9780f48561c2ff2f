/*
 * Runs a test advert through its life: Open fills in a view, Update counts it down and pays a
 * rewarded one, and OnClickClose hides it and reports the end. The view is kept through Current(),
 * and mClosed separates its two states: false while it shows, true while it lies hidden for reuse.
 * Refresh derives the countdown, close button and reward panel from mLeft, mCountdown and mFormat,
 * so it has to follow a change to them. OpenBanner builds the separate banner strip and keeps no
 * state here.
 */
#include "ads/TestAdvertView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <vector>

namespace tavrine {

namespace {
// The advert on screen, or the last one, kept hidden once closed for the next show: built afresh,
// every show made its objects and texts again.
WeakRef<TestAdvertView>& Current() {
    static WeakRef<TestAdvertView> sCurrent;
    return sCurrent;
}
constexpr int64_t kStandInFinger = 7002; // a finger id no real touch uses

const char* KindLabel(AdFormat f) {
    switch (f) {
    case AdFormat::AppOpen:
        return "APP OPEN AD";
    case AdFormat::Rewarded:
        return "REWARDED VIDEO";
    default:
        return "INTERSTITIAL AD";
    }
}
} // namespace

const TypeInfo& TestAdvertView::StaticType() {
    static TypeInfo& t =
        RegisterClass<TestAdvertView, Component>("Tavrine.TestAdvertView", &Component::StaticType())
            .Reference("kindText", &TestAdvertView::kindText)
            .Reference("countdownText", &TestAdvertView::countdownText)
            .Reference("countdownFill", &TestAdvertView::countdownFill)
            .Reference("rewardText", &TestAdvertView::rewardText)
            .Reference("rewardPanel", &TestAdvertView::rewardPanel)
            .Reference("closeButton", &TestAdvertView::closeButton)
            .Reference("body", &TestAdvertView::body);
    return t;
}

// The kept view outlives its show, so existing is not enough: a closed one counts as not showing.
TestAdvertView* TestAdvertView::Showing() {
    TestAdvertView* v = Current().get();
    return v && !v->isDestroyed() && !v->mClosed ? v : nullptr;
}

TestAdvertView* TestAdvertView::Build() {
    auto prefab = Prefab::Load("Prefabs/UI/View/TestAdvertView");
    GameObject* root = prefab ? prefab->Instantiate() : nullptr;
    TestAdvertView* view = root ? root->GetComponent<TestAdvertView>() : nullptr;
    if (!view) {
        Log::Error(
            "The test advert template Prefabs/UI/View/TestAdvertView is missing or has no TestAdvertView");
        // A template that lacks the component has still been instantiated, so its object is
        // removed before giving up.
        if (root) GameObject::Destroy(root);
        return nullptr;
    }
    GameObject::DontDestroyOnLoad(root);
    // Kept between shows, its pieces keep their bakes too.
    std::vector<Image*> images;
    root->GetComponentsInChildren(images, true);
    for (Image* image : images)
        image->keepBakes = true;
    return view;
}

void TestAdvertView::BuildAhead() {
    if (TestAdvertView* kept = Current().get(); kept && !kept->isDestroyed()) return;
    TestAdvertView* view = Build();
    if (!view) return;
    // Marks the view as a spare: Showing ignores it and Open takes it over instead of building
    // another.
    view->mClosed = true;
    // Shown as the first advert will most likely be, so its texts can be made before it opens.
    if (view->kindText) view->kindText->SetText(KindLabel(AdFormat::Interstitial));
    view->gameObject()->SetActive(false);
    UIRenderer::PrepareAhead(view->gameObject());
    Current() = view;
}

TestAdvertView* TestAdvertView::Open(AdFormat format, const std::string& placement, float countdown,
                                     Callbacks callbacks) {
    TestAdvertView* view = Current().get();
    if (view && !view->isDestroyed() && view->mClosed) {
        view->mClosed = view->mPaid = false;
        view->mReadyFor = 0;
        view->gameObject()->SetActive(true);
    } else if (!(view = Build())) {
        return nullptr;
    }
    view->mFormat = format;
    // mCountdown keeps the full length as the base for the fill bar while mLeft runs down.
    view->mCountdown = view->mLeft = std::max(0.0f, countdown);
    view->mCallbacks = std::move(callbacks);
    if (view->kindText) view->kindText->SetText(KindLabel(format));
    Log::Info("Test advert shown: " + std::string(AdFormatName(format)) + " (" + placement + ")");
    Current() = view;
    // Sets the countdown, close button and reward panel before the first Update, so a reused view
    // does not show the last advert's state.
    view->Refresh();
    return view;
}

GameObject* TestAdvertView::OpenBanner(bool top) {
    auto prefab = Prefab::Load("Prefabs/UI/View/TestBannerView");
    GameObject* root = prefab ? prefab->Instantiate() : nullptr;
    if (!root) {
        Log::Error("The test banner template Prefabs/UI/View/TestBannerView is missing");
        return nullptr;
    }
    RectTransform& rt = root->rectTransform();
    // Anchors and pivot share this value, so the strip's own edge sits on the screen edge: 1 puts
    // its top at the top, 0 its bottom at the bottom.
    const float y = top ? 1.0f : 0.0f;
    rt.anchorMin = {0.5f, y};
    rt.anchorMax = {0.5f, y};
    rt.pivot = {0.5f, y};
    rt.anchoredPosition = {0, 0};
    GameObject::DontDestroyOnLoad(root);
    root->SetActive(false);
    return root;
}

void TestAdvertView::Start() {
    // The listeners look up mCallbacks when clicked, so a reused view serves its new callbacks
    // without being wired again.
    if (closeButton) closeButton->onClick.AddListener([this] { OnClickClose(); });
    if (body) body->onClick.AddListener([this] { OnClickBody(); });
}

bool TestAdvertView::StandIn() const {
    // The bot answers adverts even in a replayed session; inputReplayed only holds back the
    // headless case.
    return botPlays || (Platform::headless() && !inputReplayed);
}

void TestAdvertView::Update() {
    if (mClosed) return;
    const float dt = Time::unscaledDeltaTime();
    if (mLeft > 0) {
        // Clamped so that the last step lands on exactly 0: 0.01 s left and a 0.016 s frame give
        // 0, and a rewarded advert pays in that same update.
        mLeft = std::max(0.0f, mLeft - dt);
        if (mLeft <= 0 && mFormat == AdFormat::Rewarded && !mPaid) {
            mPaid = true;
            if (mCallbacks.onRewardEarned) mCallbacks.onRewardEarned();
        }
        Refresh();
        return;
    }
    // Starts on the update after the countdown ends, since the one that ends it returns above.
    mReadyFor += dt;
    if (StandIn() && mReadyFor >= kStandInDelay && closeButton) {
        // A tap on the button, through the same pointer path a finger takes.
        const Vector2 screen = UISpace::WorldToScreen(closeButton->rectTransform().position());
        EventSystem::PointerDown(kStandInFinger, screen);
        EventSystem::PointerUp(kStandInFinger, screen);
        if (!mClosed) OnClickClose(); // something covered the button: close it all the same
    }
}

void TestAdvertView::Refresh() {
    const bool counting = mLeft > 0;
    // Rounded up, so 2.5 s left reads 3 and 0.2 s reads 1; 0 is not displayed while time remains.
    if (countdownText)
        countdownText->SetText(counting ? std::to_string(static_cast<int>(std::ceil(mLeft))) : "");
    if (countdownFill) {
        countdownFill->gameObject()->SetActive(counting);
        // Runs from full to empty: 1.25 s left of 2.5 gives 0.5. A zero countdown would divide by
        // zero, hence the test.
        countdownFill->fillAmount = mCountdown > 0 ? mLeft / mCountdown : 0;
    }
    // Interstitials offer no way out until the countdown ends; a rewarded video may be left early.
    if (closeButton) closeButton->gameObject()->SetActive(!counting || mFormat == AdFormat::Rewarded);
    if (rewardPanel) rewardPanel->SetActive(mFormat == AdFormat::Rewarded);
    if (rewardText) {
        rewardText->SetText(counting
                                ? "Reward in " + std::to_string(static_cast<int>(std::ceil(mLeft))) + " s"
                                : "Reward earned!");
    }
}

void TestAdvertView::OnClickClose() {
    if (mClosed) return;
    mClosed = true;
    // Moved to a local first because onClosed may lead to a new Open on this same view, which
    // would replace mCallbacks while one of them is running.
    Callbacks cb = std::move(mCallbacks);
    mCallbacks = {};
    gameObject()->SetActive(false); // kept for the next show
    if (cb.onClosed) cb.onClosed();
}

void TestAdvertView::OnClickBody() {
    if (!mClosed && mCallbacks.onClicked) mCallbacks.onClicked();
}

void TestAdvertView::OnDestroy() {
    // Another view may have taken the slot by now, and it must stay registered.
    if (Current().get() == this) Current() = nullptr;
}

} // namespace tavrine
