/*
 * Answers from GameFlow's current state and from the current game mode, keeping nothing itself.
 */
#include "services/GameUtil.h"

#include "battle/GameModeManager.h"
#include "services/GameFlow.h"

namespace tavrine {

bool GameUtil::isInHome() {
    return GameFlow::Current() == GameStateId::Main;
}

bool GameUtil::isInBattle() {
    return GameFlow::Current() == GameStateId::Battle;
}

bool GameUtil::isFrozen() {
    GameMode* mode = GameModeManager::currentMode();
    // Without a mode there are no flags to read, so that case counts as frozen.
    if (!mode || !mode->isInit || !mode->isBegin) return true;
    return !mode->isRunning;
}

float GameUtil::runningTime() {
    GameMode* mode = GameModeManager::currentMode();
    return mode ? mode->runningTime : 0;
}

} // namespace tavrine
