#pragma once

#include "app/states/StateBase.h"
#include "engine/core/Task.h"

namespace tavrine {

// The home screen: the ship waits on the main view with the navigation bar on top.
class MainState : public StateBase {
    TAVRINE_TYPE(MainState)

public:
    void OnEnter() override;
    void OnExit() override;

    // Set by --mining: the first arrival on the main screen opens the mining planet by itself.
    static inline bool openMiningOnArrival = false;

private:
    static Task StartBattleNextFrame();
    static Task OpenMiningNextFrame();
};

} // namespace tavrine
