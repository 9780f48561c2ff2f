/*
 * Brings the home screen up and takes it down. Entry closes the splash, resets the ship, opens
 * both views and then honours one request left in a static flag, to start a battle or to open
 * mining. These follow-ups run as coroutines that wait a frame before they act.
 */
#include "app/states/MainState.h"

#include "ads/BaseAdsManager.h"
#include "aircraft/Aircraft.h"
#include "aircraft/AircraftAnimation.h"
#include "aircraft/AircraftWeapon.h"
#include "app/GameManager.h"
#include "engine/core/ClassRegistration.h"
#include "services/BattleEntry.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& MainState::StaticType() {
    static TypeInfo& t = RegisterClass<MainState, StateBase>("Tavrine.MainState", &StateBase::StaticType());
    return t;
}

void MainState::OnEnter() {
    StateBase::OnEnter();
    UIManager::Close("SplashView");
    Aircraft* ship = Aircraft::ins ? Aircraft::ins : Aircraft::Create();
    if (ship) {
        ship->Reset();
        if (ship->anima) ship->anima->PlayHomeIn();
    }
    UIManager::Open("MainView", UILayer::Common);
    UIManager::Open("NavigationView", UILayer::Top);
    if (BaseAdsManager* ads = BaseAdsManager::INSTANCE) ads->OnMainScreen();
    // Each flag is cleared before its coroutine starts, so it works for one arrival only. A battle
    // wins when both are set, and the mining flag then waits for a later arrival.
    if (BattleEntry::startOnArrival) {
        BattleEntry::startOnArrival = false;
        GameManager::Instance()->StartCoroutine(StartBattleNextFrame());
    } else if (openMiningOnArrival) {
        openMiningOnArrival = false;
        GameManager::Instance()->StartCoroutine(OpenMiningNextFrame());
    }
}

Task MainState::OpenMiningNextFrame() {
    co_await NextFrame{};
    // As the main screen's mining button does, with its unlock check.
    if (ViewBase* main = UIManager::Open("MainView", UILayer::Common))
        main->GetType().Invoke(main, "OnClickMining");
}

Task MainState::StartBattleNextFrame() {
    // A frame later, so the state change does not happen inside this state's own entry.
    co_await NextFrame{};
    BattleEntry::TryStart();
}

void MainState::OnExit() {
    StateBase::OnExit();
    // Unlike entry, exit works only on an existing ship and does not create one.
    if (Aircraft* ship = Aircraft::ins) {
        if (ship->anima) ship->anima->KillAll();
        if (ship->weapon) ship->weapon->Reset();
    }
    UIManager::Close("MainView");
    UIManager::Close("NavigationView");
}

} // namespace tavrine
