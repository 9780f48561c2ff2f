/*
 * Guides the player through one step at a time. Begin stores the step in static fields and opens
 * the view; OnOpen then raises the target's canvas and listens for a tap in Lift, and Place fits
 * the hand and title around the target, again on each Update. A tap, or the loss of the target,
 * runs OnTap, which closes the view and then calls back. Closing goes through Release, which
 * undoes what Lift changed on the target, so the two must be kept in step.
 */
#include "screens/home/TutorialView.h"

#include "ads/Banner.h"
#include "battle/buffs/KillBuffRule.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "screens/home/HollowOutMask.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& TutorialView::StaticType() {
    static TypeInfo& t =
        RegisterClass<TutorialView, Component>("Tavrine.TutorialView", &ViewBase::StaticType())
            .Reference("title", &TutorialView::title)
            .Reference("title1", &TutorialView::title1)
            .Reference("title2", &TutorialView::title2)
            .Reference("title3", &TutorialView::title3)
            .Reference("handRect", &TutorialView::handRect)
            .Reference("radioDirection", &TutorialView::radioDirection);
    return t;
}

void TutorialView::BeginTouchThrough(RectTransform* t, std::string titleText, int dir,
                                     std::function<void()> callback) {
    // Begin clears touchThrough and opens the view, so the flag and the change to the open overlay
    // have to come after it.
    Begin(t, std::move(titleText), dir, std::move(callback));
    touchThrough = true;
    if (auto* open = static_cast<TutorialView*>(UIManager::Find(StaticType()));
        open && open->gameObject()->activeInHierarchy())
        open->LetTouchesThrough();
}

void TutorialView::Begin(RectTransform* t, std::string titleText, int dir, std::function<void()> callback) {
    // A step already showing lets go of its control before the new one is lifted.
    if (auto* open = static_cast<TutorialView*>(UIManager::Find(StaticType()));
        open && open->gameObject()->activeInHierarchy())
        UIManager::Close<TutorialView>();
    touchThrough = false;
    target = t;
    titleStr = std::move(titleText);
    direction = dir;
    // Overwrites the callback of a replaced step without running it; closing alone does not call
    // back.
    onClickCallback = std::move(callback);
    UIManager::Open<TutorialView>(UILayer::Common);
}

void TutorialView::LetTouchesThrough() {
    // The veil stops taking touches and the tap catcher goes; the step ends with its target.
    if (auto* mask = gameObject()->GetComponentInChildren<HollowOutMask>(true)) mask->raycastTarget = false;
    if (Button* button = mButton.get()) {
        if (mListener) button->onClick.RemoveListener(mListener);
        if (mUsedCatcher) button->gameObject()->SetActive(false);
    }
    // Forgetting the button here leaves Release only the canvas to restore; the target stays
    // raised until then.
    mButton = {};
    mUsedCatcher = false;
    mListener = 0;
}

void TutorialView::InstallForBuffTutorials() {
    KillBuffRule::beginTutorial = [](RectTransform* t, const std::string& titleText, int dir,
                                     std::function<void()> done) {
        Begin(t, titleText, dir, std::move(done));
        return true;
    };
}

void TutorialView::OnOpen() {
    ViewBase::OnOpen();
    if (!target) {
        // Nothing to point at: the step ends rather than leaving its caller waiting.
        Log::Warning("TutorialView: no target to point at");
        OnTap();
        return;
    }
    Lift();
    Place();
    // A dimming veil in the template gets its hole over the control.
    if (auto* mask = gameObject()->GetComponentInChildren<HollowOutMask>()) mask->SetTarget(target);
}

void TutorialView::Place() {
    // target is a bare pointer, so the life tag taken in Lift decides whether it may still be
    // read; before any Lift the empty tag counts as expired too.
    if (!target || mLiftedLife.expired()) return;
    if (handRect) {
        handRect->SetPosition(target->position());
        const Rect r = target->rect();
        const Vector3 s = target->lossyScale();
        const Vector3 own = handRect->gameObject()->parent()
                                ? handRect->gameObject()->parent()->rectTransform().lossyScale()
                                : Vector3{1, 1, 1};
        // Turns the target's world size into units of the hand's parent: a width of 200 at scale
        // 0.5 under a parent of scale 2 gives 50. A zero parent scale counts as 1 to avoid
        // dividing by it.
        handRect->sizeDelta = {r.width * s.x / (own.x != 0 ? own.x : 1),
                               r.height * s.y / (own.y != 0 ? own.y : 1)};
    }
    Text* titles[4] = {title, title1, title2, title3};
    for (int k = 0; k < 4; ++k) {
        if (!titles[k]) continue;
        if (titles[k]->text != titleStr) titles[k]->SetText(titleStr);
    }
    if (radioDirection) {
        GameObject* radio = radioDirection->gameObject();
        if (direction < 0) {
            if (radio->activeSelf()) radio->SetActive(false);
        } else {
            const int shown = FittedDirection(direction);
            if (!radio->activeSelf()) radio->SetActive(true);
            if (radioDirection->index() != shown) radioDirection->Radio(shown);
        }
    }
    // All four placements are fitted, shown or not, each from its own designed place.
    for (int k = 0; k < 4; ++k) {
        if (RectTransform* plate = Plate(k)) KeepOnScreen(*plate, mPlateBase[k], mPlateBaseKnown[k]);
        if (RectTransform* hand = HandImage(k)) KeepOnScreen(*hand, mHandBase[k], mHandBaseKnown[k]);
    }
}

// Relies on the template's nesting: a title's parent is its plate, the plate's parent is the
// placement, and the hand image is found under that placement as Hand. A missing link gives null,
// which the callers skip.
RectTransform* TutorialView::Plate(int index) const {
    Text* titles[4] = {title, title1, title2, title3};
    GameObject* plate = titles[index] ? titles[index]->gameObject()->parent() : nullptr;
    return plate ? &plate->rectTransform() : nullptr;
}

RectTransform* TutorialView::HandImage(int index) const {
    RectTransform* plate = Plate(index);
    GameObject* placement = plate ? plate->gameObject()->parent() : nullptr;
    GameObject* hand = placement ? placement->Find("Hand") : nullptr;
    return hand ? &hand->rectTransform() : nullptr;
}

Rect TutorialView::VisibleRect() {
    // The screen less the margin and whatever band a banner covers.
    constexpr float kMargin = 20;
    const Rect screen = RectTransform::screenRect();
    const Banner::Insets banner = Banner::ShownInsets();
    const float bottom = screen.y + banner.bottom + kMargin;
    const float top = screen.y + screen.height - banner.top - kMargin;
    // On a 720 by 1280 screen at the origin with a bottom banner 100 high, y runs from 120 to 1260
    // and the width is 680. The height stops at 0 if banners leave no room.
    return {screen.x + kMargin, bottom, screen.width - 2 * kMargin, std::max(0.0f, top - bottom)};
}

Vector2 TutorialView::Overflow(const RectTransform& rt, Vector2 base) {
    // How far the rectangle, at its designed place, runs past the visible area on each axis
    // (positive: pushed back towards larger coordinates).
    Vector2 corners[4];
    // The rectangle sits at its base only for the measurement and is put back before returning, so
    // a shift made on an earlier frame does not hide the overflow.
    RectTransform& moved = const_cast<RectTransform&>(rt);
    const Vector2 saved = moved.anchoredPosition;
    moved.anchoredPosition = base;
    moved.GetWorldCorners(corners);
    moved.anchoredPosition = saved;
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    const Rect v = VisibleRect();
    // With a visible range of 20 to 700, a span of -30 to 170 gives 50, one of 600 to 760 gives
    // -60, and one that fits gives 0.
    auto axis = [](float lo, float hi, float min, float max) {
        if (hi - lo > max - min) return (min + max) * 0.5f - (lo + hi) * 0.5f; // too large: centre it
        if (lo < min) return min - lo;
        if (hi > max) return max - hi;
        return 0.0f;
    };
    return {axis(x0, x1, v.x, v.x + v.width), axis(y0, y1, v.y, v.y + v.height)};
}

int TutorialView::FittedDirection(int requested) {
    // The hand and title go to the opposite side when the requested one runs off the screen there
    // (a pick-up near the top edge is pointed at from below).
    if (requested < 0 || requested > 3) return requested;
    auto cost = [this](int k) {
        float c = 0;
        for (RectTransform* rt : {Plate(k), HandImage(k)}) {
            if (!rt) continue;
            const Vector2 o = Overflow(*rt, BaseOf(k, rt));
            c += std::fabs(o.x) + std::fabs(o.y);
        }
        return c;
    };
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3.
    const int opposite = requested ^ 1;
    const float here = cost(requested);
    // The side changes only for a strictly smaller overflow: 40 against 10 flips, 40 against 40
    // stays as requested.
    return here > 0 && cost(opposite) < here ? opposite : requested;
}

// Records the designed place the first time this or KeepOnScreen meets the rectangle, before any
// shift; a base taken later would include the shift. Nothing clears the known flags, so the base
// serves later steps too.
Vector2 TutorialView::BaseOf(int index, RectTransform* rt) {
    const bool plate = rt == Plate(index);
    Vector2& base = plate ? mPlateBase[index] : mHandBase[index];
    bool& known = plate ? mPlateBaseKnown[index] : mHandBaseKnown[index];
    if (!known) {
        base = rt->anchoredPosition;
        known = true;
    }
    return base;
}

void TutorialView::KeepOnScreen(RectTransform& rt, Vector2& base, bool& known) {
    if (!known) {
        base = rt.anchoredPosition;
        known = true;
    }
    const Vector2 o = Overflow(rt, base);
    GameObject* parent = rt.gameObject()->parent();
    // Overflow is in world units, anchoredPosition in the parent's: an overflow of 50 under a
    // parent scale of 0.5 needs a shift of 100. An axis with scale 0 is left at its base.
    const Vector3 scale = parent ? parent->rectTransform().lossyScale() : Vector3{1, 1, 1};
    // Starting from the base each time keeps shifts from adding up and lets the rectangle return
    // once there is room.
    rt.anchoredPosition = base;
    if (scale.x != 0) rt.anchoredPosition.x += o.x / scale.x;
    if (scale.y != 0) rt.anchoredPosition.y += o.y / scale.y;
}

void TutorialView::Lift() {
    GameObject* go = target->gameObject();
    mLifted = target;
    mLiftedLife = go->lifeTag();
    if (Canvas* own = go->GetComponent<Canvas>()) {
        hasCanvas = true;
        rawCanvasOrder = own->sortingOrder;
        rawCanvasOverrideSorting = own->overrideSorting;
        mCanvas = own;
    } else {
        // An added canvas has no earlier settings to save; false tells Release to destroy it
        // instead of restoring it.
        hasCanvas = false;
        mCanvas = go->AddComponent<Canvas>();
    }
    mCanvas->overrideSorting = true;
    mCanvas->sortingOrder = kLiftOrder;
    // Hits follow drawing here, so the lifted canvas is all a control needs to take taps above
    // the overlay; no separate raycaster is added.
    hasRaycaster = true;

    Button* button = go->GetComponentInChildren<Button>();
    mUsedCatcher = false;
    if (!button) {
        if (GameObject* catcher = gameObject()->Find("btn")) {
            catcher->SetActive(true);
            button = catcher->GetComponent<Button>();
            mUsedCatcher = button != nullptr;
        }
    }
    mButton = button;
    if (!button) {
        Log::Warning("TutorialView: nothing to tap on " + go->name());
        return;
    }
    // The listener sits on a button that may outlive this view, hence the weak reference.
    mListener = button->onClick.AddListener([self = WeakRef<TutorialView>(this)]() {
        if (TutorialView* v = self.get()) v->OnTap();
    });
}

void TutorialView::Update() {
    if (!mLifted) return;
    // A control that went away (destroyed, hidden, a pick-up back in its pool) cannot be tapped:
    // the step ends rather than waiting on something the player cannot see.
    if (mLiftedLife.expired() || !mLifted->gameObject()->activeInHierarchy()) {
        OnTap();
        return;
    }
    // The control may move (a panel sliding in): the hand follows it.
    Place();
}

void TutorialView::OnTap() {
    // Taken out first, because the callback may call Begin, which stores a new one; running it
    // after Close keeps this step from closing the next one's view.
    auto callback = std::move(onClickCallback);
    onClickCallback = nullptr;
    Close();
    if (callback) callback();
}

void TutorialView::Release() {
    if (Button* button = mButton.get()) {
        if (mListener) button->onClick.RemoveListener(mListener);
        if (mUsedCatcher) button->gameObject()->SetActive(false);
    }
    // The canvas belongs to the target, so it is touched only while the target lives.
    if (mLifted && !mLiftedLife.expired() && mCanvas) {
        if (hasCanvas) {
            mCanvas->sortingOrder = rawCanvasOrder;
            mCanvas->overrideSorting = rawCanvasOverrideSorting;
        } else {
            GameObject::Destroy(mCanvas);
        }
    }
    mLifted = nullptr;
    mLiftedLife.reset();
    mCanvas = nullptr;
    mButton = {};
    mUsedCatcher = false;
    mListener = 0;
}

void TutorialView::OnClose() {
    ViewBase::OnClose();
    if (auto* mask = gameObject()->GetComponentInChildren<HollowOutMask>(true)) {
        mask->SetTarget(nullptr);
        // Undoes LetTouchesThrough, so the veil takes touches again in the next step.
        mask->raycastTarget = true;
    }
    touchThrough = false;
    Release();
}

} // namespace tavrine
