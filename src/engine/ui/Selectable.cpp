/*
 * Tracks whether a control is pressed and shows it through the target graphic's tint and the
 * object's scale. Pointer events and OnDisable go through SetPressed, which changes the scale,
 * while ApplyState picks the tint from IsInteractable and mPressed. Derived controls that override
 * OnDisable or LateUpdate need to call the versions here to keep this working.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/UIJson.h"

namespace tavrine {

const TypeInfo& Selectable::StaticType() {
    static TypeInfo& t = RegisterClass<Selectable, Component>("Tavrine.Selectable", &Component::StaticType())
                             .Field("interactable", &Selectable::interactable)
                             .Reference("targetGraphic", &Selectable::targetGraphic)
                             .Field("normalColor", &Selectable::normalColor)
                             .Field("pressedColor", &Selectable::pressedColor)
                             .Field("disabledColor", &Selectable::disabledColor)
                             .Field("pressScale", &Selectable::pressScale);
    return t;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Walks from this object to the root, and one enabled CanvasGroup that is not interactable is
// enough to refuse. ignoreParentGroups ends the walk only after the other groups on the same
// object were checked.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        bool stop = false;
        for (const auto& c : g->components()) {
            auto* cg = dynamic_cast<CanvasGroup*>(c.get());
            if (!cg || !cg->enabled() || cg->isDestroyed()) continue;
            if (!cg->interactable) return false;
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

void Selectable::SetPressed(bool pressed) {
    // A repeated press must stop here, or the already changed scale would be saved as mRestScale
    // and the control would not return to its size.
    if (pressed == mPressed) return;
    mPressed = pressed;
    if (pressScale != 1) {
        RectTransform& rt = rectTransform();
        if (pressed) {
            mRestScale = rt.localScale;
            rt.localScale = {mRestScale.x * pressScale, mRestScale.y * pressScale, mRestScale.z};
        } else {
            rt.localScale = mRestScale;
        }
    }
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not tied to IsInteractable, so a control turned off while held still gets its scale back.
    SetPressed(false);
}

void Selectable::OnDisable() {
    SetPressed(false);
}

void Selectable::ApplyState() {
    if (!targetGraphic) return;
    targetGraphic->tint = !IsInteractable() ? disabledColor : mPressed ? pressedColor : normalColor;
}

void Selectable::LateUpdate() {
    // Repeated every frame because interactable, the colours and parent groups can change without
    // telling this object.
    ApplyState();
}

} // namespace tavrine
