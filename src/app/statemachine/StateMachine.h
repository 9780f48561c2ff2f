#pragma once

#include "app/statemachine/IState.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace tavrine {

// Holds one current state and swaps it. The machine is a state itself, so machines nest.
// States are shared: the machine keeps its current state alive, and every call into a state holds
// its own reference, so a state may replace itself from its own OnEnter or OnUpdate and still finish.
template <class T> class StateMachine : public IState {
    static_assert(std::is_base_of_v<IState, T>, "StateMachine holds IState types");

public:
    ~StateMachine() override = default;

    T* currentState() const { return _currentState.get(); }
    const std::shared_ptr<T>& currentStateShared() const { return _currentState; }

    // Exits the old state, then enters `value` (none is allowed). Setting the same state again
    // exits and re-enters it. If the new state's OnEnter changes the state itself, that inner
    // change runs completely first, and OnStateChanged of this outer change reports the winner.
    void SetCurrentState(std::shared_ptr<T> value) {
        std::shared_ptr<T> last = _currentState;
        if (last) last->OnExit();
        _currentState = value;
        _currentStateTime = 0;
        if (value) value->OnEnter();
        OnStateChanged(last.get(), _currentState.get());
    }

    float currentStateTime() const { return static_cast<float>(_currentStateTime); }
    double currentStateTimeDouble() const { return _currentStateTime; }

    void OnEnter() override {}
    void OnExit() override {}
    // Time counts also while there is no state.
    void OnUpdate(float deltaTime) override {
        _currentStateTime += deltaTime;
        if (std::shared_ptr<T> state = _currentState) state->OnUpdate(deltaTime);
    }

protected:
    virtual void OnStateChanged(T* lastState, T* currentState) {}

private:
    std::shared_ptr<T> _currentState;
    double _currentStateTime = 0;
};

} // namespace tavrine
