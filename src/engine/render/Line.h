#pragma once

#include "engine/render/Graphic.h"

#include <vector>

namespace tavrine {

// A thick polyline through points in the object's local space (UI units from its pivot).
class Line : public Graphic {
    TAVRINE_TYPE(Line)

public:
    Line() { raycastTarget = false; }

    std::vector<Vector2> points;
    float width = 6;
    bool loop = false;

    void Draw(const DrawContext& ctx) override;
};

} // namespace tavrine
