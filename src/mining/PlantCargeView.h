#pragma once

#include "ui/ViewBase.h"

#include <cstdint>
#include <vector>

namespace tavrine {

class ContentGroup;
class Image;
class PlantHutElement;
class PlantSynthesisElement;
class RadioBase;
class RectTransform;
class Slider;
class Text;

// The cargo panel: the hut's stock with a sell slider (tab 0) and the synthesis recipes (tab 1).
class PlantCargeView : public ViewBase {
    TAVRINE_TYPE(PlantCargeView)

public:
    RadioBase* group = nullptr; // 0 = bag, 1 = synthesis
    ContentGroup* hutList = nullptr;
    ContentGroup* synthesisList = nullptr;
    Slider* slider = nullptr;
    Text* counter = nullptr;
    RectTransform* view = nullptr;
    // The selected resource's picture and name beside the slider.
    Image* selectedIcon = nullptr;
    Text* selectedName = nullptr;
    Image* sellButton = nullptr;

    int32_t clickId = 1;
    // The items of the two lists, in resource table order.
    std::vector<PlantHutElement*> hut;
    std::vector<PlantSynthesisElement*> synthesis;

    void RefreshBag();
    void RefreshCounter();
    void RefreshSynthesis();
    void Select(int32_t id);
    // The units the sell button would sell now: the slider's share of the stock, truncated.
    int32_t SellCount() const;

    void OnClickSell();
    void OnClickBag();
    void OnClickSynthesis();
    void OnClickClose();

protected:
    void Awake() override;
    void OnOpen() override;
};

} // namespace tavrine
