#pragma once

#include "ui/ViewBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavrine {

class Button;
class PlantSourceTipElement;
class RectTransform;

// What the planets mined while the player was away, shown once on arrival.
class PlantIdleView : public ViewBase {
    TAVRINE_TYPE(PlantIdleView)

public:
    static constexpr float kPopTime = 0.3f;

    // Units gained by resource icon name; filled by the yield-while-away rule, emptied on opening.
    static inline std::map<std::string, int32_t> counts;

    GameObject* content = nullptr;
    Button* close = nullptr;
    RectTransform* panel = nullptr;
    std::vector<PlantSourceTipElement*> elements;

    // Hands the gains over and opens the summary on the top layer; nothing to show opens nothing.
    static void Show(const std::map<std::string, int32_t>& gains);

    void OnClickClose();

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void RecycleAll();
};

} // namespace tavrine
