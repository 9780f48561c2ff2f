#pragma once

#include "app/states/StateBase.h"
#include "engine/core/Task.h"

namespace tavrine {

// The first state: one frame later it hands over to loading.
class SplashState : public StateBase {
    TAVRINE_TYPE(SplashState)

public:
    void OnEnter() override;

private:
    static Task NextFrameToLoading();
};

} // namespace tavrine
