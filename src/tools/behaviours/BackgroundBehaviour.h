#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class RawImage;

// Scrolls a backdrop texture upward: fast while the player's finger is on the battle area, slowly
// otherwise. The speed read this frame applies from the next one.
class BackgroundBehaviour : public Component {
    TAVRINE_TYPE(BackgroundBehaviour)

public:
    static constexpr float kTouchSpeed = 0.1f;
    static constexpr float kIdleSpeed = 0.01f;

    RawImage* background = nullptr;
    // Texture units per second.
    float speed = kTouchSpeed;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace tavrine
