#pragma once

#include "app/states/StateBase.h"

namespace tavrine {

// A battle: the battle view over the running level.
class BattleState : public StateBase {
    TAVRINE_TYPE(BattleState)

public:
    void OnEnter() override;
    void OnExit() override;
};

} // namespace tavrine
