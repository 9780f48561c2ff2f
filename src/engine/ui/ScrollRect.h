#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace tavrine {

class RectTransform;

// Drag to scroll content inside a viewport (give the viewport a RectMask2D to clip it). Elastic
// movement lets the content be pulled past its edges with growing resistance and springs it back
// on release; inertia keeps a flick going and slows it down.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    TAVRINE_TYPE(ScrollRect)

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // none: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return mVelocity; }
    bool isDragging() const { return mDragging; }
    // 0 at the bottom/left end, 1 at the top/right end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    void StopMovement() { mVelocity = {}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // How far an overshoot of `over` units shows in a view of `viewSize` units.
    static float RubberDelta(float over, float viewSize);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform& View() const;
    // Content and view bounds in the view's space.
    void Bounds(Rect& view, Rect& contentBounds) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 PointerInView(const PointerEventData& e) const;
    void SetContentPosition(Vector2 p);

    bool mDragging = false;
    Vector2 mPointerStart{}, mContentStart{}, mVelocity{}, mPrevPosition{};
    Vector2 mSpringVelocity{};
};

} // namespace tavrine
