#pragma once

#include "engine/core/Math.h"
#include "engine/render/UISpace.h"

#include <cstdint>

namespace tavrine {

class GameObject;

// One pointer's event as handlers see it. Positions are drawable pixels from the bottom-left
// corner (y up); uiPosition and worldPosition give the same point in the UI space. The object
// pointers are valid while the event is being delivered.
struct PointerEventData {
    static constexpr int64_t kMouseId = -1;

    int64_t pointerId = kMouseId; // -1 for the mouse, the finger's id for touches
    Vector2 position{};
    Vector2 delta{}; // movement since this pointer's last event, pixels
    Vector2 pressPosition{};
    GameObject* pointerCurrentRaycast = nullptr; // top-most target under the pointer
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;

    Vector2 uiPosition() const { return UISpace::ScreenToUI(position); }
    Vector2 worldPosition() const { return UISpace::ScreenToWorld(position); }
    Vector2 uiDelta() const { return UISpace::ScreenToUI(delta); }
};

} // namespace tavrine
