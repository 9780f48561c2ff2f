#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>

namespace tavrine {

class Button;
class Image;
class TablePlantSource;
class Text;

// One resource of the cargo hut: its stock and sell price; tapping it selects it for sale.
class PlantHutElement : public Component {
    TAVRINE_TYPE(PlantHutElement)

public:
    Button* button = nullptr;
    Image* icon = nullptr;
    Text* name = nullptr;
    Text* count = nullptr;
    Text* price = nullptr;
    // The frame that marks the selected resource.
    GameObject* selected = nullptr;

    int32_t id = 0;
    std::function<void(int32_t id)> onSelect;

    void SetData(const TablePlantSource& row, float stock);
    void SetSelected(bool isSelected);

protected:
    void Awake() override;
};

} // namespace tavrine
