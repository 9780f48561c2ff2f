#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace tavrine {

// Raises onClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
    TAVRINE_TYPE(Button)

public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace tavrine
