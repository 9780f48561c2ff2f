/*
 * Turns anchors, pivot, size, scale and rotation into rectangles and affine maps. A size can
 * depend on the parent's rectangle, so the answers build on the screen rectangle at the root:
 * rect() and localPosition() recurse upwards through parentRect(), while localToWorld() walks the
 * ancestors in a loop. Results are not cached, so a changed field shows in the next query.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <vector>

namespace tavrine {

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane, such as a scale of 0, has no inverse; the identity is
    // returned instead of dividing by almost zero.
    if (std::fabs(det) < 1e-12f) return {};
    Affine2D r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset has to be undone after the inverse scale and turn. With scale 2 and tx 10, r.a is
    // 0.5 and r.tx is -5, so 14 maps back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect RectTransform::parentRect() const {
    GameObject* p = mOwner ? mOwner->parent() : nullptr;
    if (!p) return sScreenRect;
    return p->rectTransform().rect();
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Rect RectTransform::RectIn(const Rect& pr) const {
    // Anchors that are apart stretch with the parent, and sizeDelta is added on top. Anchors 0 and
    // 1 in a parent 1080 wide with sizeDelta -40 give 1040; equal anchors leave just sizeDelta.
    Vector2 size{(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
                 (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPosition() const {
    return LocalPositionIn(parentRect());
}

void RectTransform::SetLocalPosition(Vector2 p) {
    // Moves by the difference, so the anchors and the parent's rectangle need not be solved for.
    anchoredPosition += p - localPosition();
}

Affine2D RectTransform::localToParent() const {
    return localToParent(parentRect());
}

Affine2D RectTransform::TurnedToParent(Vector2 t) const {
    float rad = localEulerAngles.z * math::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scale comes first, then the turn: with scale 2 and 90 degrees, (1, 0) lands on (0, 2).
    return {cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, t.x, t.y};
}

Affine2D RectTransform::localToWorld() const {
    // Walk down from the root once, carrying each parent's rectangle, so a deep object costs one
    // pass over its ancestors rather than one per ancestor.
    // Main thread only: the scratch list keeps its capacity between calls.
    static std::vector<const RectTransform*> chain;
    chain.clear();
    for (const RectTransform* t = this; t;) {
        chain.push_back(t);
        GameObject* up = t->mOwner ? t->mOwner->parent() : nullptr;
        t = up ? &up->rectTransform() : nullptr;
    }
    Rect pr = sScreenRect;
    Affine2D m;
    // The root was pushed last, so this runs backwards from root to leaf. The map must be taken
    // before pr is replaced, because it needs the parent's rectangle and not the object's own.
    for (size_t i = chain.size(); i-- > 0;) {
        const RectTransform* t = chain[i];
        m = m * t->localToParent(pr);
        pr = t->RectIn(pr);
    }
    return m;
}

Vector2 RectTransform::position() const {
    return localToWorld().Apply({0, 0});
}

void RectTransform::SetPosition(Vector2 world) {
    GameObject* p = mOwner ? mOwner->parent() : nullptr;
    // A root object's parent space is world space, so the point needs no conversion.
    Vector2 local = p ? p->rectTransform().localToWorld().Inverse().Apply(world) : world;
    SetLocalPosition(local);
}

// Multiplies the scales alone and ignores rotation, so under a turned parent with uneven scale it
// is an approximation.
Vector3 RectTransform::lossyScale() const {
    Vector3 s = localScale;
    for (GameObject* p = mOwner ? mOwner->parent() : nullptr; p; p = p->parent()) {
        const Vector3& ps = p->rectTransform().localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    Affine2D m = localToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space keeps the check exact for turned rectangles, which a box around the
    // world corners would not.
    Vector2 local = localToWorld().Inverse().Apply(world);
    return rect().Contains(local);
}

} // namespace tavrine
