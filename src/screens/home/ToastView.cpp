/*
 * Plays queued text messages one after another in a single view. Toast::Show hands the text to
 * Enqueue, which stores it in the static queue and opens the view if it is down; OnOpen and Update
 * then pull messages through ShowNext. Each pull restarts mElapsed, the clock that ApplyScale and
 * Update read to shape, replace or end the message.
 */
#include "screens/home/ToastView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "services/AudioManager.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& ToastView::StaticType() {
    static TypeInfo& t = RegisterClass<ToastView, Component>("Tavrine.ToastView", &ViewBase::StaticType())
                             .Reference("bg", &ToastView::bg)
                             .Reference("text", &ToastView::text);
    return t;
}

void Toast::Show(const std::string& text) {
    ToastView::Enqueue(text);
}

void ToastView::Enqueue(const std::string& message) {
    ToastView* view = static_cast<ToastView*>(UIManager::Find(StaticType()));
    const bool showing = view && view->gameObject()->activeInHierarchy();
    // A repeat is dropped only before the fold starts at 2.2 s; one arriving at 2.3 s is queued
    // and pops up afresh on the next Update.
    if (showing && message == sText && view->mElapsed < kPopTime + kHoldTime) return;
    if (std::find(sPending.begin(), sPending.end(), message) != sPending.end()) return;
    sPending.push_back(message);
    if (!showing) UIManager::Open<ToastView>(UILayer::Top);
}

void ToastView::ResetQueue() {
    sPending.clear();
    sText.clear();
}

void ToastView::OnOpen() {
    ViewBase::OnOpen();
    ShowNext();
}

void ToastView::OnClose() {
    ViewBase::OnClose();
    Tween::Kill(viewRect());
}

void ToastView::ShowNext() {
    // With nothing waiting, the last sText is shown again.
    if (!sPending.empty()) {
        sText = std::move(sPending.front());
        sPending.pop_front();
    }
    if (text) text->SetText(sText);
    Tween::Kill(viewRect());
    mElapsed = 0;
    ApplyScale();
    AudioManager::PlaySound("button_grey");
}

void ToastView::ApplyScale() {
    // Opens out, holds, folds away: the x scale alone, so the text never looks squashed upright.
    float x = 1;
    if (mElapsed < kPopTime) {
        x = ease::Evaluate(Ease::OutBack, mElapsed / kPopTime);
    } else if (mElapsed > kPopTime + kHoldTime) {
        // At 2.3 s the fold is half done: InQuad(0.5) is 0.25, so x is 0.75.
        x = 1 - ease::Evaluate(Ease::InQuad, std::min(1.0f, (mElapsed - kPopTime - kHoldTime) / kPopTime));
    }
    viewRect().localScale = {std::max(0.0f, x), 1, 1};
}

void ToastView::Update() {
    // Real time: a toast must not hang on screen while an advert holds the game clock.
    mElapsed += Time::unscaledDeltaTime();
    // Checked before the lifetime, so a waiting message takes over the open view instead of the
    // view closing on it.
    if (!sPending.empty() && mElapsed >= kMinShow) {
        ShowNext();
        return;
    }
    if (mElapsed >= kLifeTime) {
        viewRect().localScale = {0, 1, 1};
        Close();
        return;
    }
    ApplyScale();
}

} // namespace tavrine
