#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavrine {

// Keeps a dialog's panel, with the header and close button that stick out of it, inside the part of
// the screen that no reserved strip drawn above it takes (the top bar over the common layer, the
// advert banner everywhere): it slides the panel vertically and, when even that is too little, scales
// it down. A panel that fits where its template puts it is left alone. The fit goes on top of the
// panel's own position and scale, so a pop-in tween on them still plays.
class FitBetweenBands : public Component {
    TAVRINE_TYPE(FitBetweenBands)

public:
    // Room kept between the panel and a strip or the screen edge, in UI units.
    float margin = 12;

    // Fits the panel now.
    void Fit();
    // The scale factor applied on top of the panel's own (1 when it fits).
    float factor() const { return mFactor; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The panel's position and scale as its template and tweens set them, before the fit.
    Vector2 mOwnPos{};
    Vector3 mOwnScale{1, 1, 1};
    // What the fit wrote last: a different value means someone else has moved the panel since.
    Vector2 mWrittenPos{};
    Vector3 mWrittenScale{1, 1, 1};
    bool mWritten = false;
    float mFactor = 1;
};

} // namespace tavrine
