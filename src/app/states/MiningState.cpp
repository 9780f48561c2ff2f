/*
 * Runs the mining visit: entry recycles the ship and checks the plant data, updates turn elapsed
 * time into one-second ticks, and exit records the leave time.
 */
#include "app/states/MiningState.h"

#include "aircraft/Aircraft.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& MiningState::StaticType() {
    static TypeInfo& t =
        RegisterClass<MiningState, StateBase>("Tavrine.MiningState", &StateBase::StaticType())
            .Field("time", &MiningState::time);
    return t;
}

void MiningState::OnEnter() {
    StateBase::OnEnter();
    UIManager::Open("PlantView", UILayer::Common);
    UIManager::Open("NavigationView", UILayer::Top);
    if (Aircraft::ins) Aircraft::ins->Recycle();
    if (DataProxy* d = D::I()) d->CheckPlantFresh();
    time = 0;
}

void MiningState::OnUpdate(float deltaTime) {
    StateBase::OnUpdate(deltaTime);
    time += deltaTime;
    if (time >= 1.0f) {
        ++ticks;
        if (DataProxy* d = D::I()) d->AddPlantSource(1);
        // Subtracting keeps the remainder: 0.75 plus a 0.5 step ticks once and leaves 0.25. A long
        // step gives one tick now and carries the rest to later updates.
        time -= 1.0f;
    }
}

void MiningState::OnExit() {
    StateBase::OnExit();
    UIManager::Close("PlantView");
    if (DataProxy* d = D::I()) d->UpdatePlantLeaveTime();
}

} // namespace tavrine
