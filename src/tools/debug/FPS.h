#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class Text;

// The frame-rate counter of the debug overlay: the mean of 1/dt over each one-second window.
class FPS : public Component {
    TAVRINE_TYPE(FPS)

public:
    Text* fpsText = nullptr;
    float updateInterval = 1.0f;
    float accumulated = 0;
    int frames = 0;
    float timeRemaining = 0;
    float fps = 15.0f;
    float lastSample = 0;

    // One frame of dt real seconds (Update feeds it the real frame time).
    void Sample(float dt);

protected:
    void Start() override;
    void Update() override;
};

} // namespace tavrine
