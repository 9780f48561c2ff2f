/*
 * Copies the shared progress and message into the widgets each frame, easing the bar. Opening
 * resets both shared values, so a loader has to set them after the view opens.
 */
#include "screens/LoadingView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& LoadingView::StaticType() {
    static TypeInfo& t = RegisterClass<LoadingView, Component>("Tavrine.LoadingView", &ViewBase::StaticType())
                             .Reference("fill", &LoadingView::fill)
                             .Reference("desc", &LoadingView::desc);
    return t;
}

void LoadingView::OnOpen() {
    ViewBase::OnOpen();
    message.clear();
    progress = 0;
    if (fill) fill->SetValueWithoutNotify(0);
    if (desc) desc->text.clear();
}

void LoadingView::Update() {
    if (desc && desc->text != message) desc->text = message;
    if (fill) {
        // A 0.02 s frame closes 0.3 of the gap; the clamp stops frames longer than 1/15 s from
        // overshooting.
        const float k = std::clamp(Time::deltaTime() * 15, 0.0f, 1.0f);
        fill->SetValueWithoutNotify(fill->value() + (progress - fill->value()) * k);
    }
}

} // namespace tavrine
