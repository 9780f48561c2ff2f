#include "app/StateManager.h"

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
    return sm ? dynamic_cast<StateBase*>(sm->mStateMachine.currentState()) : nullptr;
}

void StateManager::Start() {
    if (startupState.empty()) return;
    const TypeInfo* type = TypeRegistry::Find(startupState);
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
