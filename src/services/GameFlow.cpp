/*
 * Holds the one driver that state queries and changes are forwarded to; the pointer is not owned,
 * so it must be reset before the driver dies.
 */
#include "services/GameFlow.h"

#include "engine/core/Log.h"

namespace tavrine {

namespace {
IGameFlow* sDriver = nullptr;
}

void GameFlow::SetDriver(IGameFlow* driver) {
    sDriver = driver;
}

IGameFlow* GameFlow::Driver() {
    return sDriver;
}

GameStateId GameFlow::Current() {
    return sDriver ? sDriver->CurrentStateId() : GameStateId::None;
}

void GameFlow::ChangeTo(GameStateId id) {
    if (!sDriver) {
        Log::Error("No state manager to change the game's state");
        return;
    }
    sDriver->EnterState(id);
}

} // namespace tavrine
