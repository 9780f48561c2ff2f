#pragma once

#include "engine/core/Task.h"

#include <functional>

namespace tavrine {

class Component;

class DelayExtension {
public:
    // Raises `callback` after `delay` seconds of game time (frozen while the time scale is 0).
    // The wait is a frame task of `owner`: if the owner is disabled, deactivated or destroyed first,
    // the callback never runs. An owner that is not active cannot start it (logged; empty handle).
    static TaskHandle DelayDo(Component* owner, float delay, std::function<void()> callback);
};

} // namespace tavrine
