/*
 * Turns a pointer position or a number set from code into a bounded value, and that value into
 * anchors for the fill and the handle. Both routes end in Set, which clamps, drops a value equal
 * to the current one, moves the visuals and then tells the listeners if asked. LateUpdate rewrites
 * the anchors as well, so a direct change to the public bounds or direction shows without a call
 * to Set.
 */
#include "engine/ui/Slider.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIJson.h"

#include <cmath>

namespace tavrine {

const TypeInfo& Slider::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        // The value member is bound to mValue itself, past Set, so a number written through it may
        // lie outside the bounds until Awake clamps it.
        TypeInfo& info = RegisterClass<Slider, Component>("Tavrine.Slider", &Selectable::StaticType())
                             .Reference("fillRect", &Slider::fillRect)
                             .Reference("handleRect", &Slider::handleRect)
                             .Field("minValue", &Slider::minValue)
                             .Field("maxValue", &Slider::maxValue)
                             .Field("wholeNumbers", &Slider::wholeNumbers)
                             .Field("value", &Slider::mValue);
        info.AddMember(EnumMember("direction", &Slider::direction,
                                  {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}));
        return info;
    }();
    return t;
}

// Bounds given the wrong way round still work: 10 and 0 allow 0 to 10. NaN and both infinities
// become the lower bound. Rounding comes last and takes halves away from zero, so 2.5 gives 3.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(std::isfinite(v) ? v : lo, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Equal bounds would divide by zero, so they count as 0. Swapped bounds need no special case: 7
// between 10 and 0 is -3 / -10 = 0.3.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return math::Clamp01((mValue - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (v == mValue) return;
    mValue = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(mValue);
}

void Slider::Awake() {
    Selectable::Awake();
    mValue = Clamp(mValue);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

// Only the anchors along the slider's axis change. At n = 0.25, LeftToRight fills 0 to 0.25 with
// the handle at 0.25; RightToLeft fills 0.75 to 1 with the handle at 0.75.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (fillRect) {
        Vector2 amin = fillRect->anchorMin, amax = fillRect->anchorMax;
        set(amin, reversed ? 1 - n : 0);
        set(amax, reversed ? 1 : n);
        fillRect->anchorMin = amin;
        fillRect->anchorMax = amax;
    }
    if (handleRect) {
        Vector2 amin = handleRect->anchorMin, amax = handleRect->anchorMax;
        float at = reversed ? 1 - n : n;
        set(amin, at);
        set(amax, at);
        handleRect->anchorMin = amin;
        handleRect->anchorMax = amax;
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    // The area the handle or fill moves in: their parent's rectangle, else the slider's own.
    RectTransform* area = &rectTransform();
    if (handleRect && handleRect->gameObject()->parent())
        area = &handleRect->gameObject()->parent()->rectTransform();
    else if (fillRect && fillRect->gameObject()->parent())
        area = &fillRect->gameObject()->parent()->rectTransform();
    // The rectangle is in the area's own coordinates, so the pointer is brought there first. With
    // r.x = -50, a width of 200 and local.x = 100, n is 150 / 200 = 0.75, or 0.25 when reversed.
    const Vector2 local = area->localToWorld().Inverse().Apply(e.worldPosition());
    const Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = math::Clamp01(n);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Asked again on each drag event, so a slider disabled in mid-drag stops following at once.
    if (IsInteractable()) FollowPointer(e);
}

} // namespace tavrine
