#pragma once

#include "ui/ViewBase.h"

#include <string>

namespace tavrine {

class Slider;
class Text;

// A loading bar screen shown over the game: progress and message are shared values set by
// whoever loads; the bar eases toward the progress every frame.
class LoadingView : public ViewBase {
    TAVRINE_TYPE(LoadingView)

public:
    Slider* fill = nullptr;
    Text* desc = nullptr;

    static inline float progress = 0;
    static inline std::string message;
    static void SetProgress(float value) { progress = value; }
    static void SetMessage(const std::string& text) { message = text; }

protected:
    void OnOpen() override;
    void Update() override;
};

} // namespace tavrine
