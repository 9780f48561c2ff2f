#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace tavrine {

class Image;
class RadioBase;
class Text;

// One skin of the list: its picture (grey while locked), its name, how it is earned, and whether
// it is locked (state 0), owned (1) or in use (2). A tap puts an owned skin on, offers a diamond
// skin for sale, and otherwise says how the skin is earned.
class SkinItem : public Component {
    TAVRINE_TYPE(SkinItem)

public:
    Text* title = nullptr;
    Image* icon = nullptr;
    RadioBase* radioState = nullptr;
    GameObject* selectedObj = nullptr;
    Text* unlockText = nullptr;
    GameObject* trialTag = nullptr;

    int32_t id() const { return mId; }
    void SetData(int32_t id);
    void OnClickItem();

    // What a confirmed diamond purchase does; false when it was refused (too few diamonds).
    static bool BuyWithDiamonds(int32_t id);

protected:
    // The tile is a copy made by its list, so it binds its own button rather than a view method.
    void Awake() override;

private:
    int32_t mId = -1;
};

} // namespace tavrine
