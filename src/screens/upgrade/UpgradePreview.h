#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tavrine {

class Image;
class Text;

// The large picture above a skin or weapon list: what the player last tapped (or what is in use),
// its name, its description and how it is had.
class UpgradePreview : public Component {
    TAVRINE_TYPE(UpgradePreview)

public:
    Image* icon = nullptr;
    Text* nameText = nullptr;
    Text* descText = nullptr;
    Text* stateText = nullptr;

    void Show(const std::string& sprite, bool locked, const std::string& name, const std::string& desc,
              const std::string& state, bool stateIsGood = false);
};

} // namespace tavrine
