#pragma once

namespace tavrine {

// A state of a StateMachine. Machines are states themselves, so they nest.
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnUpdate(float deltaTime) = 0;
};

// The base a state class derives from when it does not need State's callback lists.
class BaseState : public IState {
public:
    void OnEnter() override = 0;
    void OnExit() override = 0;
    void OnUpdate(float deltaTime) override = 0;
};

} // namespace tavrine
