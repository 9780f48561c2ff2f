#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// Spins its object about the y axis at 100 degrees a second of game time, whatever the battle does.
class Rotate : public Component {
    TAVRINE_TYPE(Rotate)

public:
    // The object's rotation in degrees, taken from the object when it starts.
    float angle_x = 0, angle_y = 0, angle_z = 0;

    static constexpr float kDegreesPerSecond = 100;

protected:
    void Start() override;
    void Update() override;
};

} // namespace tavrine
