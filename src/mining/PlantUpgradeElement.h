#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace tavrine {

class Button;
class Image;
class Text;

// One upgrade line of a planet (mining rate, carrier speed or carrier capacity).
class PlantUpgradeElement : public Component {
    TAVRINE_TYPE(PlantUpgradeElement)

public:
    Text* name = nullptr;
    Text* lv = nullptr;
    Text* value = nullptr;
    Button* upgrade = nullptr;
    Text* cost = nullptr;
    // What the upgrade button does; set by the panel.
    std::function<void()> onUpgrade;

    // `affordable` only changes the look: a short purse still gets the refusal toast on a tap.
    void SetData(const std::string& title, int level, float current, const std::string& unit, float price,
                 bool affordable);

protected:
    void Awake() override;
};

} // namespace tavrine
