/*
 * Shows loading progress that is held outside the view, in SplashProgress, and times how long the
 * splash has been up. Opening clears the shared values and sets the deadline; each update then
 * copies the message, eases the bar and checks the deadline.
 */
#include "screens/SplashView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/ui/Slider.h"
#include "services/SplashProgress.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& SplashView::StaticType() {
    static TypeInfo& t = RegisterClass<SplashView, Component>("Tavrine.SplashView", &ViewBase::StaticType())
                             .Reference("fill", &SplashView::fill)
                             .Reference("desc", &SplashView::desc);
    return t;
}

float SplashView::progress() {
    return SplashProgress::progress;
}
const std::string& SplashView::message() {
    return SplashProgress::message;
}
void SplashView::SetProgress(float value) {
    SplashProgress::progress = value;
}
void SplashView::SetMessage(const std::string& text) {
    SplashProgress::message = text;
}

void SplashView::OnOpen() {
    ViewBase::OnOpen();
    SplashProgress::message.clear();
    SplashProgress::progress = 0;
    // Static, so a value from an earlier opening would otherwise still read as finished.
    finish = false;
    finishTime = Time::time() + 0.5f;
    if (fill) fill->SetValueWithoutNotify(0);
    if (desc) desc->text.clear();
}

void SplashView::Update() {
    if (desc && desc->text != SplashProgress::message) desc->text = SplashProgress::message;
    if (fill) {
        // A 0.02 s frame closes 0.3 of the gap, and the clamp makes a very long frame land exactly
        // on the target.
        const float k = std::clamp(Time::deltaTime() * 15, 0.0f, 1.0f);
        fill->SetValueWithoutNotify(fill->value() + (SplashProgress::progress - fill->value()) * k);
    }
    if (!finish && Time::time() > finishTime) finish = true;
}

} // namespace tavrine
