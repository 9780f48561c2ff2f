#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace tavrine {

class Image;
class RadioBase;
class Text;

// One special weapon of the list: locked (state 0) until its level is open, owned (1), equipped
// (2). A tap equips it; DataProxy refuses a locked one.
class WeaponItem : public Component {
    TAVRINE_TYPE(WeaponItem)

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

protected:
    // The tile is a copy made by its list, so it binds its own button rather than a view method.
    void Awake() override;

private:
    int32_t mId = -1;
};

} // namespace tavrine
