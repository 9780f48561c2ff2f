#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tavrine {

class Image;
class Text;

// One line of the VIP page's list of benefits: an icon and its text.
class VipRewardItem : public Component {
    TAVRINE_TYPE(VipRewardItem)

public:
    Image* icon = nullptr;
    Text* text = nullptr;

    void SetData(const std::string& sprite, const std::string& label);
};

} // namespace tavrine
