#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class Image;
class TablePlantSource;
class Text;

// One mined resource of a planet on its detail panel.
class PlantResourceElement : public Component {
    TAVRINE_TYPE(PlantResourceElement)

public:
    Image* icon = nullptr;
    Text* name = nullptr;
    Text* yield = nullptr;
    Text* rate = nullptr;
    Text* mined = nullptr;

    // `efficiency`: units per second at mining speed 1; `miningSpeed`: the planet's current one.
    void SetData(const TablePlantSource* row, float efficiency, float miningSpeed);
    void SetMined(float units);
};

} // namespace tavrine
