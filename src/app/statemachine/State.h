#pragma once

#include "app/statemachine/CallbackList.h"
#include "app/statemachine/IState.h"

namespace tavrine {

// A state that raises callback lists on enter, exit and update. Derived states override the
// operations and call the base version first, so listeners still hear them.
class State : public BaseState {
public:
    ~State() override = default;

    void OnEnter() override { _onEnter.Invoke(); }
    void OnExit() override { _onExit.Invoke(); }
    void OnUpdate(float deltaTime) override { _onUpdate.Invoke(deltaTime); }

    CallbackEvent<>& onEnter() { return _onEnter; }
    CallbackEvent<>& onExit() { return _onExit; }
    CallbackEvent<float>& onUpdate() { return _onUpdate; }

private:
    CallbackList<> _onEnter;
    CallbackList<> _onExit;
    CallbackList<float> _onUpdate;
};

} // namespace tavrine
