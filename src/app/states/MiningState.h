#pragma once

#include "app/states/StateBase.h"

namespace tavrine {

// The idle mining planet. Mining advances in whole seconds while the state is current.
class MiningState : public StateBase {
    TAVRINE_TYPE(MiningState)

public:
    float time = 0; // seconds gathered toward the next mining tick
    // Mining ticks run so far in this visit.
    int ticks = 0;

    void OnEnter() override;
    void OnUpdate(float deltaTime) override;
    void OnExit() override;
};

} // namespace tavrine
