#pragma once

#include "app/Singleton.h"
#include "app/statemachine/State.h"
#include "app/statemachine/StateMachine.h"

#include <memory>
#include <string>

namespace tavrine {

class StateBase;

// Drives the game's top-level states (splash, loading, main, battle, mining).
class StateManager : public Singleton<StateManager> {
    TAVRINE_TYPE(StateManager)

public:
    // Full type name of the first state, a scene setting.
    std::string startupState;

    // Makes a fresh T and makes it current: the old state exits, then the new one enters.
    template <class T> static void ChangeState() { Instance()->SetState(std::make_shared<T>()); }
    void SetState(std::shared_ptr<State> state);
    static StateBase* currentState();
    const StateMachine<State>& stateMachine() const { return mStateMachine; }

protected:
    void Start() override;
    void Update() override;

private:
    StateMachine<State> mStateMachine;
};

} // namespace tavrine
