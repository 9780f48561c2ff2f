#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"

namespace tavrine {

class Graphic;

// A widget the player can use: it tints its target graphic for the pressed and disabled states,
// and takes no input while it, or a canvas group above it, is not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    TAVRINE_TYPE(Selectable)

public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scale of the object while pressed (1: no change).
    float pressScale = 1;

    // interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return mPressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyState();

private:
    void SetPressed(bool pressed);
    bool mPressed = false;
    Vector3 mRestScale{1, 1, 1};
};

} // namespace tavrine
