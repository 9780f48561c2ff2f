#pragma once

#include "app/statemachine/IStackState.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace tavrine {

// A stack of states where only the top one is active. An entry may be none: it is skipped by
// every enter, exit and update call but still counts as an entry. Like StateMachine, every call
// into a state holds its own reference, so a state may push or pop from inside its own callbacks.
template <class T> class StackStateMachine : public IStackState {
    static_assert(std::is_base_of_v<IStackState, T>, "StackStateMachine holds IStackState types");

public:
    StackStateMachine() { _states.reserve(4); }
    ~StackStateMachine() override = default;

    int stateCount() const { return static_cast<int>(_states.size()); }
    // The top of the stack; none when empty.
    T* currentState() const { return _states.empty() ? nullptr : _states.back().get(); }
    // The state just below the top; none with fewer than two entries.
    T* underState() const { return _states.size() < 2 ? nullptr : _states[_states.size() - 2].get(); }
    // Counted from the bottom; none outside the stack.
    T* GetState(int index) const {
        return index < 0 || index >= stateCount() ? nullptr : _states[static_cast<size_t>(index)].get();
    }

    void PushState(std::shared_ptr<T> newState) {
        if (!_states.empty())
            if (std::shared_ptr<T> top = _states.back()) top->OnExit(StackAction::Push);
        _currentStateTime = 0;
        _states.push_back(newState);
        if (newState) newState->OnEnter(StackAction::Push);
        OnStatePushed(newState.get());
    }

    // Does nothing on an empty stack.
    void PopState() {
        if (_states.empty()) return;
        const size_t index = _states.size() - 1;
        std::shared_ptr<T> popped = _states.back();
        if (popped) popped->OnExit(StackAction::Pop);
        Remove(index, popped);
        _currentStateTime = 0;
        if (!_states.empty())
            if (std::shared_ptr<T> top = _states.back()) top->OnEnter(StackAction::Pop);
        OnStatePopped(popped.get());
    }

    void PopStates(int count) {
        for (int i = 0; i < count; ++i)
            PopState();
    }

    void PopAllStates() { PopStates(stateCount()); }

    float currentStateTime() const { return static_cast<float>(_currentStateTime); }
    double currentStateTimeDouble() const { return _currentStateTime; }

    void OnEnter(StackAction stackAction) override {}
    void OnExit(StackAction stackAction) override {}
    void OnUpdate(float deltaTime) override {
        _currentStateTime += deltaTime;
        if (!_states.empty())
            if (std::shared_ptr<T> top = _states.back()) top->OnUpdate(deltaTime);
    }

protected:
    virtual void OnStatePopped(T* poppedState) {}
    virtual void OnStatePushed(T* pushedState) {}

private:
    // Removes the popped entry even when its OnExit pushed or popped on top of it meanwhile.
    void Remove(size_t index, const std::shared_ptr<T>& popped) {
        if (index < _states.size() && _states[index] == popped) {
            _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        for (size_t i = _states.size(); i-- > 0;)
            if (_states[i] == popped) {
                _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    std::vector<std::shared_ptr<T>> _states; // bottom first
    double _currentStateTime = 0;
};

} // namespace tavrine
