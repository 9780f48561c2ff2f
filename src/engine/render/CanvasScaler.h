#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavrine {

// On the UI root: the reference resolution the virtual UI space is built from.
class CanvasScaler : public Component {
    TAVRINE_TYPE(CanvasScaler)

public:
    Vector2 referenceResolution{1080, 1920};

protected:
    void OnEnable() override;
};

} // namespace tavrine
