#pragma once

#include "engine/core/Math.h"
#include "entities/EntityBase.h"

#include <string>

namespace tavrine {

class CanvasGroup;
class Image;
class Text;

// A pooled "resource x units" tip: over the aircraft when a carrier unloads (it rises, fades and
// goes back to its pool), or as a line of the idle summary (it stays until the summary closes).
class PlantSourceTipElement : public EntityBase {
    TAVRINE_TYPE(PlantSourceTipElement)

public:
    static constexpr float kWidth = 168.8f;
    static constexpr float kHeight = 66.7f;
    static constexpr float kHoldTime = 0.5f;
    static constexpr float kFadeTime = 0.3f;

    Image* icon = nullptr;
    Text* text = nullptr;
    CanvasGroup* group = nullptr;

    // A floating tip at a world position; none when the pool has no template (logged).
    static PlantSourceTipElement* Show(Vector2 world, const std::string& iconName, int32_t units);
    // A still tip for the idle summary, made a child of `parent`.
    static PlantSourceTipElement* ShowIn(GameObject* parent, const std::string& iconName, int32_t units);

    void SetData(const std::string& iconName, int32_t units);
    bool Recycle() override;

protected:
    void OnEnable() override;
};

} // namespace tavrine
