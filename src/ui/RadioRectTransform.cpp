/*
 * Switches one rectangle between stored layouts by slot number. Radio() finds the target, then
 * writes the size, the position and the offsets in that order, each when its switch is on and its
 * list has that slot. Offsets are turned into changes of size and position, so they build on what
 * the earlier steps left.
 */
#include "ui/RadioRectTransform.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/UIJson.h"

#include <algorithm>
#include <climits>

namespace tavrine {

const TypeInfo& RadioRectTransform::StaticType() {
    static TypeInfo& t =
        RegisterClass<RadioRectTransform, Component>("Tavrine.RadioRectTransform", &RadioItem::StaticType())
            .Reference("rectTransform", &RadioRectTransform::rectTransform)
            .Field("useAnchorPos", &RadioRectTransform::useAnchorPos)
            .Field("useSizeDelta", &RadioRectTransform::useSizeDelta)
            .Field("useOffset", &RadioRectTransform::useOffset)
            .Field("anchorPosition", &RadioRectTransform::anchorPosition)
            .Field("sizeDelta", &RadioRectTransform::sizeDelta)
            .Field("offsetMin", &RadioRectTransform::offsetMin)
            .Field("offsetMax", &RadioRectTransform::offsetMax);
    return t;
}

namespace {
bool Has(const std::vector<Vector2>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size());
}

// Offsets are the corners of the rectangle relative to its anchors, as in the layout editor:
// offsetMin = anchoredPosition - size * pivot, offsetMax = offsetMin + size.
void SetOffsetMin(RectTransform& rt, Vector2 v) {
    // With position 0, size 100 and pivot 0.5 on one axis the corners are -50 and 50. A new
    // minimum of -30 gives offset 20, size 80 and position 10, so the maximum is still 50.
    Vector2 offset = v - (rt.anchoredPosition - Vector2::Scale(rt.sizeDelta, rt.pivot));
    rt.sizeDelta -= offset;
    rt.anchoredPosition += Vector2::Scale(offset, Vector2{1, 1} - rt.pivot);
}
void SetOffsetMax(RectTransform& rt, Vector2 v) {
    Vector2 current = rt.anchoredPosition + Vector2::Scale(rt.sizeDelta, Vector2{1, 1} - rt.pivot);
    // From corners -50 and 50, a new maximum of 70 gives size 120 and position 10, so the minimum
    // stays at -50.
    Vector2 offset = v - current;
    rt.sizeDelta += offset;
    rt.anchoredPosition += Vector2::Scale(offset, rt.pivot);
}
} // namespace

void RadioRectTransform::Radio(int index) {
    // Recorded before the target is looked up, so the choice is kept even when there is no
    // rectangle to drive.
    radioIndex = index;
    RectTransform* rt =
        rectTransform ? rectTransform : (gameObject() ? &gameObject()->rectTransform() : nullptr);
    if (!rt) return;
    if (useSizeDelta && Has(sizeDelta, index)) rt->sizeDelta = sizeDelta[index];
    if (useAnchorPos && Has(anchorPosition, index)) rt->anchoredPosition = anchorPosition[index];
    if (useOffset) {
        if (Has(offsetMin, index)) SetOffsetMin(*rt, offsetMin[index]);
        if (Has(offsetMax, index)) SetOffsetMax(*rt, offsetMax[index]);
    }
}

int RadioRectTransform::GetOptionCount() const {
    int n = INT_MAX;
    if (useAnchorPos) n = std::min(n, static_cast<int>(anchorPosition.size()));
    if (useSizeDelta) n = std::min(n, static_cast<int>(sizeDelta.size()));
    // Both offset lists count: lengths 3 and 2 give 2 options, and an empty one gives 0.
    if (useOffset) n = std::min({n, static_cast<int>(offsetMin.size()), static_cast<int>(offsetMax.size())});
    return n == INT_MAX ? 0 : n;
}

} // namespace tavrine
