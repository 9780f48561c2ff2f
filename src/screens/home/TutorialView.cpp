#include "screens/home/TutorialView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "screens/home/HollowOutMask.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"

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

void TutorialView::Begin(RectTransform* t, std::string titleText, int dir, std::function<void()> callback) {
    // A step already showing lets go of its control before the new one is lifted.
    if (auto* open = static_cast<TutorialView*>(UIManager::Find(StaticType()));
        open && open->gameObject()->activeInHierarchy())
        UIManager::Close<TutorialView>();
    target = t;
    titleStr = std::move(titleText);
    direction = dir;
    onClickCallback = std::move(callback);
    UIManager::Open<TutorialView>(UILayer::Common);
}

void TutorialView::OnOpen() {
    ViewBase::OnOpen();
    if (!target) {
        Log::Warning("TutorialView: no target to point at");
        Close();
        return;
    }
    Lift();
    Place();
    // A dimming veil in the template gets its hole over the control.
    if (auto* mask = gameObject()->GetComponentInChildren<HollowOutMask>()) mask->SetTarget(target);
}

void TutorialView::Place() {
    if (!target || mLiftedLife.expired()) return;
    if (handRect) {
        handRect->SetPosition(target->position());
        const Rect r = target->rect();
        const Vector3 s = target->lossyScale();
        const Vector3 own = handRect->gameObject()->parent()
                                ? handRect->gameObject()->parent()->rectTransform().lossyScale()
                                : Vector3{1, 1, 1};
        handRect->sizeDelta = {r.width * s.x / (own.x != 0 ? own.x : 1),
                               r.height * s.y / (own.y != 0 ? own.y : 1)};
    }
    Text* titles[4] = {title, title1, title2, title3};
    for (int k = 0; k < 4; ++k) {
        if (!titles[k]) continue;
        if (titles[k]->text != titleStr) titles[k]->SetText(titleStr);
        KeepOnScreen(k, titles[k]);
    }
    if (radioDirection) {
        GameObject* radio = radioDirection->gameObject();
        if (direction < 0) {
            if (radio->activeSelf()) radio->SetActive(false);
        } else {
            if (!radio->activeSelf()) radio->SetActive(true);
            if (radioDirection->index() != direction) radioDirection->Radio(direction);
        }
    }
}

void TutorialView::KeepOnScreen(int index, Text* text) {
    GameObject* plate = text->gameObject()->parent();
    if (!plate) return;
    RectTransform& rt = plate->rectTransform();
    if (!mTitleBaseKnown[index]) {
        mTitleBaseX[index] = rt.anchoredPosition.x;
        mTitleBaseKnown[index] = true;
    }
    rt.anchoredPosition.x = mTitleBaseX[index];
    Vector2 corners[4];
    rt.GetWorldCorners(corners);
    const Rect screen = RectTransform::screenRect();
    constexpr float kMargin = 20;
    const float left = screen.x + kMargin - corners[0].x;
    const float right = screen.x + screen.width - kMargin - corners[2].x;
    const float scale = plate->parent() ? plate->parent()->rectTransform().lossyScale().x : 1;
    const float shift = left > 0 ? left : (right < 0 ? right : 0);
    if (shift != 0 && scale != 0) rt.anchoredPosition.x += shift / scale;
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
    mListener = button->onClick.AddListener([self = WeakRef<TutorialView>(this)]() {
        if (TutorialView* v = self.get()) v->OnTap();
    });
}

void TutorialView::Update() {
    // The control may move (a panel sliding in): the hand follows it.
    if (mLifted && !mLiftedLife.expired()) Place();
}

void TutorialView::OnTap() {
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
    if (auto* mask = gameObject()->GetComponentInChildren<HollowOutMask>(true)) mask->SetTarget(nullptr);
    Release();
}

} // namespace tavrine
