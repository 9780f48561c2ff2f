#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tavrine {

class BuffData;
class Image;
class Text;

// One running buff in the battle's buff list: its tile, the time left as a fill and its name.
class UIBuffItem : public Component {
    TAVRINE_TYPE(UIBuffItem)

public:
    Image* bg = nullptr;
    Image* forward = nullptr;
    Text* nameText = nullptr;

    void SetData(const BuffData& buff);

private:
    // The list refreshes every frame; sprites are looked up only when they change.
    std::string mBgSprite, mForwardSprite;
};

} // namespace tavrine
