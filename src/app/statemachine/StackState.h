#pragma once

#include "app/statemachine/CallbackList.h"
#include "app/statemachine/IStackState.h"

namespace tavrine {

// Callback list that hears which stack action entered or left a state.
class StackStateEvent : public CallbackList<StackAction> {};

// The stack counterpart of State: its enter and exit listeners receive the action that caused the change.
class StackState : public BaseStackState {
public:
    ~StackState() override = default;

    void OnEnter(StackAction stackAction) override { _onEnter.Invoke(stackAction); }
    void OnExit(StackAction stackAction) override { _onExit.Invoke(stackAction); }
    void OnUpdate(float deltaTime) override { _onUpdate.Invoke(deltaTime); }

    CallbackEvent<StackAction>& onEnter() { return _onEnter; }
    CallbackEvent<StackAction>& onExit() { return _onExit; }
    CallbackEvent<float>& onUpdate() { return _onUpdate; }

private:
    StackStateEvent _onEnter;
    StackStateEvent _onExit;
    CallbackList<float> _onUpdate;
};

} // namespace tavrine
