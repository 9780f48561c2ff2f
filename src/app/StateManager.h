#pragma once

#include "app/statemachine/State.h"
#include "app/statemachine/StateMachine.h"
#include "services/GameFlow.h"
#include "services/Singleton.h"

#include <memory>
#include <string>

namespace tavrine {

class StateBase;

// Drives the game's top-level states (splash, loading, main, battle, mining), and answers the game
// flow for everything below the application.
class StateManager : public Singleton<StateManager>, public IGameFlow {
    TAVRINE_TYPE(StateManager)

public:
    // Full type name of the first state, a scene setting.
    std::string startupState;

    // Makes a fresh T and makes it current: the old state exits, then the new one enters.
    template <class T> static void ChangeState() { Instance()->SetState(std::make_shared<T>()); }
    void SetState(std::shared_ptr<State> state);
    static StateBase* currentState();
    const StateMachine<State>& stateMachine() const { return mStateMachine; }

    GameStateId CurrentStateId() const override;
    void EnterState(GameStateId id) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    StateMachine<State> mStateMachine;
};

} // namespace tavrine
