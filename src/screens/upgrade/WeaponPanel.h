#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace tavrine {

class ContentGroup;
class ScrollRect;
class UpgradePreview;

// Every special weapon of the table in table order, and the preview of the one tapped last (the
// equipped one until the player taps another).
class WeaponPanel : public Component {
    TAVRINE_TYPE(WeaponPanel)

public:
    ContentGroup* weaponGroup = nullptr;
    UpgradePreview* preview = nullptr;
    ScrollRect* scroll = nullptr;

    void SetData();
    void Preview(int32_t id);
    void ResetPreview() { mPreviewId = -1; }

private:
    int32_t mPreviewId = -1;
};

} // namespace tavrine
