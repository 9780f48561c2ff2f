#include "app/GameUtil.h"

#include "app/StateManager.h"
#include "app/states/BattleState.h"
#include "app/states/MainState.h"

namespace tavrine {

bool GameUtil::isInHome() {
    StateBase* s = StateManager::currentState();
    return s && &s->GetType() == &MainState::StaticType();
}

bool GameUtil::isInBattle() {
    StateBase* s = StateManager::currentState();
    return s && &s->GetType() == &BattleState::StaticType();
}

} // namespace tavrine
