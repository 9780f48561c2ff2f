#include "app/states/MainState.h"

#include "engine/core/ClassRegistration.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& MainState::StaticType() {
    static TypeInfo& t = RegisterClass<MainState, StateBase>("Tavrine.MainState", &StateBase::StaticType());
    return t;
}

void MainState::OnEnter() {
    StateBase::OnEnter();
    UIManager::Open("MainView", UILayer::Common);
    UIManager::Open("NavigationView", UILayer::Top);
}

void MainState::OnExit() {
    StateBase::OnExit();
    UIManager::Close("MainView");
    UIManager::Close("NavigationView");
}

} // namespace tavrine
