/*
 * Registers the Button type and turns a pointer click into onClick while the button is
 * interactable, active and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& Button::StaticType() {
    static TypeInfo& t = RegisterClass<Button, Component>("Tavrine.Button", &Selectable::StaticType());
    return t;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

} // namespace tavrine
