#include "app/states/SplashState.h"

#include "app/GameManager.h"
#include "app/StateManager.h"
#include "app/states/LoadingState.h"
#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& SplashState::StaticType() {
    static TypeInfo& t = RegisterClass<SplashState, StateBase>("Tavrine.SplashState", &StateBase::StaticType());
    return t;
}

void SplashState::OnEnter() {
    StateBase::OnEnter();
    GameManager::Instance()->StartCoroutine(NextFrameToLoading());
}

Task SplashState::NextFrameToLoading() {
    co_await NextFrame{};
    StateManager::ChangeState<LoadingState>();
}

} // namespace tavrine
