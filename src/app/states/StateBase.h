#pragma once

#include "app/statemachine/State.h"
#include "engine/core/TypeRegistry.h"

namespace tavrine {

// Base of the game's top-level states. Every change of state makes a fresh state object, so a
// state's fields never carry over between two visits.
class StateBase : public State {
    TAVRINE_ROOT_TYPE(StateBase)

public:
    ~StateBase() override = default;
};

} // namespace tavrine
