/*
 * Moves content by changing its anchoredPosition, from a drag or, after release, from LateUpdate.
 * Bounds puts view and content into one space, CalculateOffset tells how far the content is from a
 * permitted place, and the movement type decides what happens to that distance. Position changes
 * go through SetContentPosition, which holds locked axes and raises onValueChanged. Drags leave
 * their speed in mVelocity, which LateUpdate then uses up as inertia or hands to the spring.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/UIJson.h"
#include "engine/render/UISpace.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// Critically damped spring toward `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of e to the power -x, which stays stable for long frames.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step reached or passed the target: going from 0 to 10, an out of 10.3 is set
    // to 10 and the speed dropped, so the spring does not swing.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
} // namespace

const TypeInfo& ScrollRect::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<ScrollRect, Component>("Tavrine.ScrollRect", &Component::StaticType())
                             .Reference("content", &ScrollRect::content)
                             .Reference("viewport", &ScrollRect::viewport)
                             .Field("horizontal", &ScrollRect::horizontal)
                             .Field("vertical", &ScrollRect::vertical)
                             .Field("elasticity", &ScrollRect::elasticity)
                             .Field("inertia", &ScrollRect::inertia)
                             .Field("decelerationRate", &ScrollRect::decelerationRate);
        info.AddMember(
            EnumMember("movementType", &ScrollRect::movementType, {"Unrestricted", "Elastic", "Clamped"}));
        return info;
    }();
    return t;
}

// Grows ever more slowly and stays below viewSize: in a view of 1000, an overshoot of 100 shows as
// about 52 and one of 1000 as about 355. The sign of over is kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

RectTransform& ScrollRect::View() const {
    return viewport ? *viewport : rectTransform();
}

void ScrollRect::Bounds(Rect& view, Rect& cb) const {
    RectTransform& v = View();
    view = v.rect();
    if (!content) {
        cb = view;
        return;
    }
    // Content space to world, then world to view space. All four corners are mapped because
    // rotation or a negative scale can change which one is the minimum.
    const Affine2D m = v.localToWorld().Inverse() * content->localToWorld();
    const Rect r = content->rect();
    Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                    m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p)
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    // Content smaller than the view behaves as if it filled the view, around its pivot.
    const Vector2 pivot = content->pivot;
    // Widening leaves no scroll range on this axis: a content of 300 in a view of 400 with pivot
    // 0.5 gets 50 on both sides.
    if (x1 - x0 < view.width) {
        float extra = view.width - (x1 - x0);
        x0 -= extra * pivot.x;
        x1 += extra * (1 - pivot.x);
    }
    if (y1 - y0 < view.height) {
        float extra = view.height - (y1 - y0);
        y0 -= extra * pivot.y;
        y1 += extra * (1 - pivot.y);
    }
    cb = {x0, y0, x1 - x0, y1 - y0};
}

// Returns the correction to add after moving the content by delta, zero where no gap would show.
// With the view and content both starting at x = 0, a delta of 30 opens a gap on the left and
// gives -30. Bounds makes the content at least as large as the view, so one edge per axis is
// enough to correct.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view, cb;
    Bounds(view, cb);
    Vector2 mn = cb.min() + delta, mx = cb.max() + delta;
    if (horizontal) {
        if (mn.x > view.x)
            offset.x = view.x - mn.x;
        else if (mx.x < view.x + view.width)
            offset.x = view.x + view.width - mx.x;
    }
    if (vertical) {
        if (mx.y < view.y + view.height)
            offset.y = view.y + view.height - mx.y;
        else if (mn.y > view.y)
            offset.y = view.y - mn.y;
    }
    return offset;
}

Vector2 ScrollRect::PointerInView(const PointerEventData& e) const {
    return View().localToWorld().Inverse().Apply(e.worldPosition());
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!content) return;
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    // Without this check a held but unmoved drag would raise onValueChanged again and again.
    if (p == content->anchoredPosition) return;
    content->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    mDragging = true;
    mVelocity = {};
    // From where the finger went down, so the content stays under it across the drag threshold.
    mPointerStart = View().localToWorld().Inverse().Apply(UISpace::ScreenToWorld(e.pressPosition));
    mContentStart = content->anchoredPosition;
    // Starting from the current position keeps the first velocity sample from including movement
    // before the drag.
    mPrevPosition = mContentStart;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!mDragging || !content) return;
    // Measured from the start of the drag, not from the last event, so errors do not add up and
    // content pulled past an edge returns with the finger.
    const Vector2 delta = PointerInView(e) - mPointerStart;
    Vector2 pos = mContentStart + delta;
    if (!horizontal) pos.x = content->anchoredPosition.x;
    if (!vertical) pos.y = content->anchoredPosition.y;
    const Vector2 offset = CalculateOffset(pos - content->anchoredPosition);
    // This puts the content exactly at the edge; Elastic then lets part of the overshoot back in.
    // Pulled 100 too far in a view of 1000, offset is -100 and the content ends about 52 past the
    // edge.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, cb;
        Bounds(view, cb);
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // mVelocity is kept, so LateUpdate can carry the flick on.
    mDragging = false;
}

void ScrollRect::OnDisable() {
    mDragging = false;
    mVelocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Unscaled time, so scrolling also works while game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 pos = content->anchoredPosition;
    if (mDragging) {
        if (inertia) {
            Vector2 frameVelocity = (pos - mPrevPosition) / dt;
            // Smooths the speed over several frames so that one uneven frame does not decide the
            // flick: at 60 frames per second a new sample weighs about 1/6, and from 0.1 s upwards
            // it replaces the old value.
            mVelocity = Vector2::Lerp(mVelocity, frameVelocity, std::min(1.0f, dt * 10));
        }
        mPrevPosition = pos;
        return;
    }
    const Vector2 offset = CalculateOffset({});
    // At rest and within the edges there is nothing to move.
    if (offset.x == 0 && offset.y == 0 && mVelocity.x == 0 && mVelocity.y == 0) return;
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? pos.x : pos.y;
        float& v = axis == 0 ? mVelocity.x : mVelocity.y;
        const float off = axis == 0 ? offset.x : offset.y;
        if (movementType == MovementType::Elastic && off != 0) {
            float& sv = axis == 0 ? mSpringVelocity.x : mSpringVelocity.y;
            // The spring takes over the flick's speed, so content that runs past an edge slows
            // down smoothly before it returns.
            sv = v;
            p = SmoothDamp(p, p + off, sv, elasticity, dt);
            v = std::fabs(sv) < 1 ? 0 : sv;
        } else if (inertia) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: at 0.135, a speed of 1000 falls to 135. Speeds below 1 are cut to 0, since the
            // decay alone would not end.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            p += v * dt;
        } else {
            v = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        const Vector2 o = CalculateOffset(pos - content->anchoredPosition);
        pos += o;
    }
    SetContentPosition(pos);
    mPrevPosition = pos;
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    Rect view, cb;
    Bounds(view, cb);
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        // Content that fits has no range to divide by and reports 0.
        if (csize <= vsize) return 0.0f;
        // With a view of 400 from 0 and content of 1000 starting at -600, this is 600 / 600 = 1,
        // the top or right end.
        return math::Clamp01((vmin - cmin) / (csize - vsize));
    };
    return {axis(cb.x, cb.width, view.x, view.width), axis(cb.y, cb.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    if (!content) return;
    Rect view, cb;
    Bounds(view, cb);
    // Moving the content moves its bounds by the same amount.
    Vector2 pos = content->anchoredPosition;
    // The reverse of normalizedPosition: finds where the content's minimum edge must lie and
    // shifts by the difference. An axis without scroll range stays as it is.
    if (cb.width > view.width) pos.x += view.x - math::Clamp01(n.x) * (cb.width - view.width) - cb.x;
    if (cb.height > view.height) pos.y += view.y - math::Clamp01(n.y) * (cb.height - view.height) - cb.y;
    SetContentPosition(pos);
    mVelocity = {};
}

} // namespace tavrine
