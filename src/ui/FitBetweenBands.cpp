/*
 * Every LateUpdate recovers the panel's own position and scale, measures the panel there, and
 * writes back a shifted and perhaps shrunken version. The last written values are kept beside the
 * own ones, which is how a later pass or OnDisable tells its own output from a change made
 * elsewhere.
 */
#include "ui/FitBetweenBands.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "ui/ReservedBand.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
bool Same(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}
bool Same(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}
} // namespace

const TypeInfo& FitBetweenBands::StaticType() {
    static TypeInfo& t =
        RegisterClass<FitBetweenBands, Component>("Tavrine.FitBetweenBands", &Component::StaticType())
            .Field("margin", &FitBetweenBands::margin);
    return t;
}

void FitBetweenBands::OnEnable() {
    mWritten = false;
    Fit();
}

void FitBetweenBands::OnDisable() {
    RectTransform& rt = rectTransform();
    // The own values return only if position and scale are both still as the fit left them;
    // otherwise the newer values stand.
    if (mWritten && Same(rt.anchoredPosition, mWrittenPos) && Same(rt.localScale, mWrittenScale)) {
        rt.anchoredPosition = mOwnPos;
        rt.localScale = mOwnScale;
    }
    mWritten = false;
    mFactor = 1;
}

void FitBetweenBands::LateUpdate() {
    Fit();
}

void FitBetweenBands::Fit() {
    RectTransform& rt = rectTransform();
    // A value that still equals the last write is the fit's own output. Taking it as the panel's
    // own would add each frame's shift to the one before.
    if (!mWritten || !Same(rt.anchoredPosition, mWrittenPos)) mOwnPos = rt.anchoredPosition;
    if (!mWritten || !Same(rt.localScale, mWrittenScale)) mOwnScale = rt.localScale;
    // Measured where the panel's own settings put it: the panel and its direct children, above and
    // below its pivot, in world units.
    rt.anchoredPosition = mOwnPos;
    rt.localScale = mOwnScale;
    const float pivotY = rt.position().y;
    float top = pivotY, bottom = pivotY;
    auto extend = [&](const GameObject& g) {
        Vector2 c[4];
        g.rectTransform().GetWorldCorners(c);
        for (const Vector2& p : c)
            top = std::max(top, p.y), bottom = std::min(bottom, p.y);
    };
    extend(*gameObject());
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (const GameObject* child = gameObject()->GetChild(i); child->activeSelf()) extend(*child);
    const float up = top - pivotY, down = pivotY - bottom;

    const Vector2 span = ReservedBand::FreeSpan(*gameObject());
    const float lo = span.x + margin, hi = span.y - margin;
    const float need = up + down;
    // With up 300, down 200, lo 12 and hi 412, need is 500 and f is 400 / 500 = 0.8. An empty
    // panel or a span without room keeps factor 1.
    const float f = need > 0 && hi > lo ? std::min(1.0f, (hi - lo) / need) : 1.0f;
    float y = pivotY;
    // Continuing with the pivot at 200: the top would reach 200 + 240 = 440, so y drops to 172,
    // and the bottom lands at 172 - 160 = 12, exactly lo.
    if (y + up * f > hi) y = hi - up * f;
    if (y - down * f < lo) y = lo + down * f;
    // World units to the parent's: the parent's own scale (1 for a view under its layer).
    const float parentScale = mOwnScale.y != 0 ? rt.lossyScale().y / mOwnScale.y : 1.0f;

    mFactor = f;
    // The shift is in world units, so under a parent scale of 2 a shift of 30 is written as 15.
    mWrittenPos = {mOwnPos.x, mOwnPos.y + (parentScale != 0 ? (y - pivotY) / parentScale : 0)};
    mWrittenScale = {mOwnScale.x * f, mOwnScale.y * f, mOwnScale.z};
    rt.anchoredPosition = mWrittenPos;
    rt.localScale = mWrittenScale;
    mWritten = true;
}

} // namespace tavrine
