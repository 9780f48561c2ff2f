// Registration of the small render components that carry only settings.
#include "engine/core/ClassRegistration.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/UIJson.h"
#include "engine/render/UISpace.h"

namespace tavrine {

// The type is registered on the first call, when the static is initialised; later calls return the
// same object. The quoted field names are separate from the members, so renaming a member does not
// rename its field.
const TypeInfo& Canvas::StaticType() {
    static TypeInfo& t = RegisterClass<Canvas, Component>("Tavrine.Canvas", &Component::StaticType())
                             .Field("sortingOrder", &Canvas::sortingOrder)
                             .Field("overrideSorting", &Canvas::overrideSorting);
    return t;
}

const TypeInfo& CanvasGroup::StaticType() {
    static TypeInfo& t =
        RegisterClass<CanvasGroup, Component>("Tavrine.CanvasGroup", &Component::StaticType())
            .Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    return t;
}

// No fields are chained because the class declares none: a mask takes its area from its object's
// rectangle.
const TypeInfo& RectMask2D::StaticType() {
    static TypeInfo& t = RegisterClass<RectMask2D, Component>("Tavrine.RectMask2D", &Component::StaticType());
    return t;
}

const TypeInfo& CanvasScaler::StaticType() {
    static TypeInfo& t =
        RegisterClass<CanvasScaler, Component>("Tavrine.CanvasScaler", &Component::StaticType())
            .Field("referenceResolution", &CanvasScaler::referenceResolution);
    return t;
}

// The value is passed on as it stands when this runs; this method hands over a later change to
// referenceResolution only when it runs again.
void CanvasScaler::OnEnable() {
    UISpace::SetReferenceResolution(referenceResolution);
}

} // namespace tavrine
