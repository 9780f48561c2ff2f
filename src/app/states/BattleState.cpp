/*
 * Sets a battle up on entry and tears it down on exit. Entry opens the view before InitMode and
 * Begin put a level mode to work; exit closes it and empties the field, but leaves the mode with
 * its manager.
 */
#include "app/states/BattleState.h"

#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "battle/buffs/BuffProxy.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "entities/EntityManager.h"
#include "entities/PoolManager.h"
#include "services/ProxyManager.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& BattleState::StaticType() {
    static TypeInfo& t =
        RegisterClass<BattleState, StateBase>("Tavrine.BattleState", &StateBase::StaticType());
    return t;
}

void BattleState::OnEnter() {
    StateBase::OnEnter();
    ProxyManager::Subscribe<BuffProxy>();
    UIManager::Open("BattleView", UILayer::Common);
    // Begin acts on whichever mode is current, so the new one has to be in place first.
    GameModeManager::InitMode<LevelMode>();
    GameModeManager::Begin();
}

void BattleState::OnExit() {
    StateBase::OnExit();
    UIManager::Close("BattleView");
    // Whatever ended the battle, nothing of it survives into the next state.
    EntityManager::Clear();
    PoolManager::ReleaseAll();
    if (DataProxy* d = D::I()) d->gameEndWin = false;
    ProxyManager::Unsubscribe<BuffProxy>();
}

} // namespace tavrine
