#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>

namespace tavrine {

// Turns the frame's queued touch input into at most one fire decision and one move: the last press
// or release of the frame decides the gun, and the frame's drags are summed into one move. While the
// battle is frozen the queue is thrown away.
class AircraftInputHandle : public Component {
    TAVRINE_TYPE(AircraftInputHandle)

public:
    std::function<void(Vector2)> onMove;
    std::function<void()> onFire;
    std::function<void()> onHoldFire;

    // The frame's summed drag.
    Vector2 moveActionValue{};

protected:
    void Update() override;

private:
    bool mHasFireAction = false;
    bool mFireActionValue = false;
    bool mHasMoveAction = false;
};

} // namespace tavrine
