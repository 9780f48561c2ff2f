#include "app/states/MiningState.h"

#include "engine/core/ClassRegistration.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& MiningState::StaticType() {
    static TypeInfo& t = RegisterClass<MiningState, StateBase>("Tavrine.MiningState", &StateBase::StaticType())
                             .Field("time", &MiningState::time);
    return t;
}

void MiningState::OnEnter() {
    StateBase::OnEnter();
    UIManager::Open("PlantView", UILayer::Common);
    UIManager::Open("NavigationView", UILayer::Top);
    time = 0;
}

void MiningState::OnUpdate(float deltaTime) {
    StateBase::OnUpdate(deltaTime);
    time += deltaTime;
    if (time >= 1.0f) {
        ++ticks;
        time -= 1.0f;
    }
}

void MiningState::OnExit() {
    StateBase::OnExit();
    UIManager::Close("PlantView");
}

} // namespace tavrine
