/*
 * Owns the state machine behind the game's top-level states and serves as the driver of GameFlow.
 * Awake registers it there, Start creates the first state from its type name, and Update passes
 * the frame time to the current state's machine. Later changes all go through SetState, whether by
 * id or with a ready-made state.
 */
#include "app/StateManager.h"

#include "app/states/BattleState.h"
#include "app/states/LoadingState.h"
#include "app/states/MainState.h"
#include "app/states/MiningState.h"
#include "app/states/SplashState.h"
#include "app/states/StateBase.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"

namespace tavrine {

const TypeInfo& StateManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<StateManager, Component>("Tavrine.StateManager", &Component::StaticType())
            .Field("startupState", &StateManager::startupState);
    return t;
}

void StateManager::SetState(std::shared_ptr<State> state) {
    mStateMachine.SetCurrentState(std::move(state));
}

StateBase* StateManager::currentState() {
    StateManager* sm = Existing();
    // Null without a manager, without a current state, or when that state is not a StateBase.
    return sm ? dynamic_cast<StateBase*>(sm->mStateMachine.currentState()) : nullptr;
}

GameStateId StateManager::CurrentStateId() const {
    const auto* s = dynamic_cast<const StateBase*>(mStateMachine.currentState());
    if (!s) return GameStateId::None;
    // Types are compared exactly, so a class derived from MainState would give None, not Main.
    const TypeInfo* t = &s->GetType();
    if (t == &SplashState::StaticType()) return GameStateId::Splash;
    if (t == &LoadingState::StaticType()) return GameStateId::Loading;
    if (t == &MainState::StaticType()) return GameStateId::Main;
    if (t == &BattleState::StaticType()) return GameStateId::Battle;
    if (t == &MiningState::StaticType()) return GameStateId::Mining;
    return GameStateId::None;
}

void StateManager::EnterState(GameStateId id) {
    switch (id) {
    case GameStateId::Splash: return SetState(std::make_shared<SplashState>());
    case GameStateId::Loading: return SetState(std::make_shared<LoadingState>());
    case GameStateId::Main: return SetState(std::make_shared<MainState>());
    case GameStateId::Battle: return SetState(std::make_shared<BattleState>());
    case GameStateId::Mining: return SetState(std::make_shared<MiningState>());
    case GameStateId::None: break;
    }
    // The valid ids have returned by now; None leaves the current state in place.
    Log::Error("No game state to change to");
}

void StateManager::Awake() {
    GameFlow::SetDriver(this);
}

void StateManager::OnDestroy() {
    // Only its own registration is cleared, so another driver set in the meantime stays.
    if (GameFlow::Driver() == this) GameFlow::SetDriver(nullptr);
}

void StateManager::Start() {
    if (startupState.empty()) return;
    const TypeInfo* type = TypeRegistry::Find(startupState);
    // The static_cast below checks nothing itself, so the type must be proven a creatable
    // StateBase first.
    if (!type || !type->IsSubclassOf(StateBase::StaticType()) || !type->canCreate()) {
        Log::Error("Startup state " + startupState + " is not a game state");
        return;
    }
    SetState(std::shared_ptr<State>(static_cast<StateBase*>(type->Create())));
}

void StateManager::Update() {
    mStateMachine.OnUpdate(Time::deltaTime());
}

} // namespace tavrine
