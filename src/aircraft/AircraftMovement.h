#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavrine {

// Moves the ship by the finger's drag, one to one, up to a speed limit, inside the screen (and clear
// of a showing banner). A drag that does not fit into this frame's step is dropped, never carried
// into the next frame.
class AircraftMovement : public Component {
    TAVRINE_TYPE(AircraftMovement)

public:
    // UI units per second while no buff limits the ship: high enough that a drag is never cut.
    float baseMoveSpeed = 100000;
    // Slowing viruses multiply this by (1 - their effect) and divide it back.
    float moveSpeedRatio = 1;

    // Adds a displacement to apply in this frame's step.
    void Move(Vector2 delta) { mTargetDelta += delta; }
    // The ship's UI position.
    Vector2 position() const;
    // The limit that applies now (UI units per second).
    float CurrentSpeed() const;
    // The lowest and highest UI height the ship's centre may take now: the screen's edges, or
    // while a banner shows along one of them, far enough from it that the whole ship stays in sight.
    static float FieldBottom();
    static float FieldTop();
    // Half the ship's height at battle scale.
    static constexpr float kBannerClearance = 96;

protected:
    void Update() override;

private:
    Vector2 mTargetDelta{};
};

} // namespace tavrine
