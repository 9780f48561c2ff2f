#pragma once

namespace tavrine {

// What moved the stack when a stack state is entered or left.
enum class StackAction { Push = 0, Pop = 1 };

// A state of a StackStateMachine. A state below the top sees OnExit(Push) when something is pushed
// over it and OnEnter(Pop) when it is the top again.
class IStackState {
public:
    virtual ~IStackState() = default;
    virtual void OnEnter(StackAction stackAction) = 0;
    virtual void OnExit(StackAction stackAction) = 0;
    virtual void OnUpdate(float deltaTime) = 0;
};

class BaseStackState : public IStackState {
public:
    void OnEnter(StackAction stackAction) override = 0;
    void OnExit(StackAction stackAction) override = 0;
    void OnUpdate(float deltaTime) override = 0;
};

} // namespace tavrine
