#pragma once

#include "engine/core/Math.h"

namespace tavrine {

class GameObject;

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Inline: the trigger step and the movers multiply one per object per frame.
    Affine2D operator*(const Affine2D& o) const {
        Affine2D r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    Affine2D Inverse() const;
};

// Where an object sits in its parent's rectangle. Every game object has one. World space is the
// UI space with its centre at the origin: a root object's parent rectangle is the whole screen.
class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : mOwner(owner) {}

    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    float anchoredZ = 0; // the depth part of the anchored position
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles{};

    GameObject* gameObject() const { return mOwner; }
    Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, anchoredZ}; }
    void SetAnchoredPosition3D(Vector3 p) {
        anchoredPosition = {p.x, p.y};
        anchoredZ = p.z;
    }

    // The rectangle in its own space, relative to the pivot.
    Rect rect() const;
    // Size of the parent's rectangle (the screen for root objects).
    Rect parentRect() const;
    // Pivot position in the parent's space.
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 p);
    // Pivot position in world space.
    Vector2 position() const;
    void SetPosition(Vector2 world);
    Vector3 lossyScale() const;
    Affine2D localToParent() const;
    Affine2D localToWorld() const;
    // The rectangle's four corners in world space (bottom-left, top-left, top-right, bottom-right).
    void GetWorldCorners(Vector2 out[4]) const;
    bool ContainsWorldPoint(Vector2 world) const;

    // The screen rectangle in UI units, centred on the origin; set by the UI layer for the window size.
    static void SetScreenRect(Rect r) { sScreenRect = r; }
    static Rect screenRect() { return sScreenRect; }

    // The same for a given parent rectangle, so walks down a hierarchy need not recompute it.
    Rect RectIn(const Rect& parent) const;
    Vector2 LocalPositionIn(const Rect& parent) const {
        Vector2 amin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
        Vector2 amax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
        Vector2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
        return ref + anchoredPosition;
    }
    Affine2D localToParent(const Rect& parent) const {
        Vector2 amin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
        Vector2 amax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
        Vector2 t{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
                  amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
        if (localEulerAngles.z == 0) return {localScale.x, 0, 0, localScale.y, t.x, t.y};
        return TurnedToParent(t);
    }

private:
    // The turned case of localToParent, with the pivot's place `t` worked out.
    Affine2D TurnedToParent(Vector2 t) const;

    GameObject* mOwner;
    static inline Rect sScreenRect{-540, -960, 1080, 1920};
};

} // namespace tavrine
