#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace tavrine {

class ContentGroup;
class ScrollRect;
class UpgradePreview;

// Every skin of the table in table order, and the preview of the one tapped last (the one in use
// until the player taps another).
class SkinPanel : public Component {
    TAVRINE_TYPE(SkinPanel)

public:
    ContentGroup* skinGroup = nullptr;
    UpgradePreview* preview = nullptr;
    ScrollRect* scroll = nullptr;

    void SetData();
    void Preview(int32_t id);
    // Shows the skin in use again (each opening starts from it).
    void ResetPreview() { mPreviewId = -1; }
    int32_t previewId() const { return mPreviewId; }

private:
    int32_t mPreviewId = -1;
};

} // namespace tavrine
