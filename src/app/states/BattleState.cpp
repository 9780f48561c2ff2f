#include "app/states/BattleState.h"

#include "engine/core/ClassRegistration.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& BattleState::StaticType() {
    static TypeInfo& t = RegisterClass<BattleState, StateBase>("Tavrine.BattleState", &StateBase::StaticType());
    return t;
}

void BattleState::OnEnter() {
    StateBase::OnEnter();
    UIManager::Open("BattleView", UILayer::Common);
}

void BattleState::OnExit() {
    StateBase::OnExit();
    UIManager::Close("BattleView");
}

} // namespace tavrine
