#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tavrine {

class Image;

// The body sprite: the icon of the skin in use, set again whenever the player changes skin.
class AircraftSkin : public Component {
    TAVRINE_TYPE(AircraftSkin)

public:
    // The body image; the child "planeRoot/plane_1/body" when the template leaves it empty.
    Image* icon = nullptr;
    // A body that keeps its own sprite instead of the skin's (the support drone's).
    std::string fixedSprite;

    void Refresh();

protected:
    void Awake() override;
};

} // namespace tavrine
