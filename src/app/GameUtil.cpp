/*
 * Answers questions about the current state and game mode by reading what their managers hold,
 * keeping nothing of its own. With no mode, the game counts as frozen and its running time is 0.
 */
#include "app/GameUtil.h"

#include "app/StateManager.h"
#include "app/states/BattleState.h"
#include "app/states/MainState.h"
#include "battle/GameModeManager.h"

namespace tavrine {

bool GameUtil::isInHome() {
    StateBase* s = StateManager::currentState();
    return s && &s->GetType() == &MainState::StaticType();
}

bool GameUtil::isInBattle() {
    StateBase* s = StateManager::currentState();
    return s && &s->GetType() == &BattleState::StaticType();
}

bool GameUtil::isFrozen() {
    GameMode* mode = GameModeManager::currentMode();
    // A mode must be both initialised and begun before its running flag counts.
    if (!mode || !mode->isInit || !mode->isBegin) return true;
    return !mode->isRunning;
}

float GameUtil::runningTime() {
    GameMode* mode = GameModeManager::currentMode();
    return mode ? mode->runningTime : 0;
}

} // namespace tavrine
