#pragma once

#include "ui/ViewBase.h"

#include <string>

namespace tavrine {

class Slider;
class Text;

// The first screen: the loading bar and message while the game loads. The loading state writes
// the progress and message (SplashProgress); the bar eases toward the progress every frame.
class SplashView : public ViewBase {
    TAVRINE_TYPE(SplashView)

public:
    Slider* fill = nullptr;
    Text* desc = nullptr;

    // Set once the splash has been up for its minimum time (0.5 s of game time).
    static inline bool finish = false;
    static inline float finishTime = 0;

    static float progress();
    static const std::string& message();
    static void SetProgress(float value);
    static void SetMessage(const std::string& text);

protected:
    void OnOpen() override;
    void Update() override;
};

} // namespace tavrine
