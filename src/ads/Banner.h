#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// The banner strip: wider than the screen by 640 pixels and as tall as a banner for the screen's width
// (width / 6.4, plus a 25-pixel margin), so no game picture shows around the advert.
class Banner : public Component {
    TAVRINE_TYPE(Banner)

public:
    // The strip's size in pixels for a screen `screenWidth` pixels wide.
    static int StripWidth(int screenWidth) { return screenWidth + 640; }
    static int StripHeight(int screenWidth) { return static_cast<int>(screenWidth / 6.4f) + 25; }

    // The bands a showing banner covers along the bottom and the top edge, in UI units (0 where
    // none shows): game objects that must stay in sight keep out of them.
    struct Insets {
        float bottom = 0;
        float top = 0;
    };
    static Insets ShownInsets();

protected:
    void Start() override;
};

} // namespace tavrine
