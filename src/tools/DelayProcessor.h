#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace tavrine {

// Delayed calls for code that has no component of its own to run them on.
class DelayProcessor : public Component {
    TAVRINE_TYPE(DelayProcessor)

public:
    // Runs on the DelayProcessor of the root object "_DelayProcessor" of the active scene, made
    // when missing; the call goes with that scene.
    static TaskHandle DelayProcess(float time, std::function<void()> action);
    // Raises `action` after `time` seconds of game time, unless this component stops first.
    TaskHandle DelayProcessFunc(float time, std::function<void()> action);

    static constexpr const char* kObjectName = "_DelayProcessor";
};

} // namespace tavrine
