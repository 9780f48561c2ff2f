/*
 * Drives every moving part of the screen from one phase that runs from 0 towards 1 and wraps.
 * Opening sets the phase; each update advances it first and then writes it to whichever widgets
 * are assigned.
 */
#include "screens/DemoView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/Text.h"

#include <cmath>
#include <string>

namespace tavrine {

const TypeInfo& DemoView::StaticType() {
    static TypeInfo& t = RegisterClass<DemoView, Component>("Tavrine.DemoView", &ViewBase::StaticType())
                             .Reference("radial", &DemoView::radial)
                             .Reference("bar", &DemoView::bar)
                             .Reference("backdrop", &DemoView::backdrop)
                             .Reference("percent", &DemoView::percent)
                             .Field("period", &DemoView::period);
    return t;
}

void DemoView::OnOpen() {
    ViewBase::OnOpen();
    mPhase = 0.65f;
}

void DemoView::Update() {
    const float dt = Time::deltaTime();
    // A period of zero or less freezes the phase and avoids the division. With period 4 a 0.1 s
    // frame adds 0.025, so 0.99 wraps to 0.015.
    if (period > 0) mPhase = std::fmod(mPhase + dt / period, 1.0f);
    if (radial) radial->fillAmount = mPhase;
    if (percent) {
        std::string s = std::to_string(static_cast<int>(mPhase * 100)) + "%";
        if (percent->text != s) percent->text = std::move(s);
    }
    // The bar never empties: phase 0 gives 0.25 and phase 0.5 gives 0.625.
    if (bar) bar->fillAmount = 0.25f + 0.75f * mPhase;
    // The stars drift down slowly.
    if (backdrop) backdrop->uvRect.y = std::fmod(backdrop->uvRect.y + dt * 0.02f, 1.0f);
}

} // namespace tavrine
