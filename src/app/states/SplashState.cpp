#include "app/states/SplashState.h"

#include "app/GameManager.h"
#include "app/StateManager.h"
#include "app/states/LoadingState.h"
#include "engine/core/ClassRegistration.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& SplashState::StaticType() {
    static TypeInfo& t =
        RegisterClass<SplashState, StateBase>("Tavrine.SplashState", &StateBase::StaticType());
    return t;
}

void SplashState::OnEnter() {
    StateBase::OnEnter();
    GameManager* game = GameManager::Instance();
    // The splash view stays up through loading and goes when the main screen arrives.
    UIManager::Open("SplashView", UILayer::Top);
    game->StartCoroutine(NextFrameToLoading());
}

Task SplashState::NextFrameToLoading() {
    co_await NextFrame{};
    StateManager::ChangeState<LoadingState>();
}

} // namespace tavrine
