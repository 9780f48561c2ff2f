#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class Image;
class RawImage;
class Text;

// A developer screen showing every widget kind at once, kept so a change to drawing or input can
// be seen in one place. It only animates: the cool-down sweep, the progress bar and the backdrop.
class DemoView : public ViewBase {
    TAVRINE_TYPE(DemoView)

public:
    Image* radial = nullptr;
    Image* bar = nullptr;
    RawImage* backdrop = nullptr;
    Text* percent = nullptr;
    // Seconds of one sweep of the cool-down and the bar.
    float period = 4;

protected:
    void OnOpen() override;
    void Update() override;

private:
    float mPhase = 0.65f;
};

} // namespace tavrine
