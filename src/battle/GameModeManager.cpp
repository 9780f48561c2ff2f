/*
 * Drives the current mode: the static calls forward to it and do nothing when there is none, and
 * Update ticks it. Application pause events go through the same Pause and Resume as the game's
 * own.
 */
#include "battle/GameModeManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace tavrine {

const TypeInfo& GameModeManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<GameModeManager, Component>("Tavrine.GameModeManager", &Component::StaticType());
    return t;
}

GameMode* GameModeManager::currentMode() {
    GameModeManager* m = Existing();
    return m ? m->mCurrent.get() : nullptr;
}

void GameModeManager::QuitMode() {
    if (!mCurrent) return;
    // Moved out before OnQuit, so currentMode() is already null while the old mode quits.
    mRetired = std::move(mCurrent);
    mRetired->OnQuit();
}

void GameModeManager::Begin() {
    if (GameMode* mode = currentMode()) mode->OnBegin();
}

void GameModeManager::End(bool isWin) {
    if (GameMode* mode = currentMode()) mode->OnEnd(isWin);
}

void GameModeManager::Pause() {
    if (GameMode* mode = currentMode()) mode->OnPause();
}

void GameModeManager::Resume() {
    if (GameMode* mode = currentMode()) mode->OnResume();
}

void GameModeManager::OnEnable() {
    EventBus::BindUntilDisable<ApplicationPauseEvent>(this, [](const ApplicationPauseEvent& e) {
        if (e.paused)
            Pause();
        else
            Resume();
    });
}

void GameModeManager::Update() {
    // This update has not called into a mode yet, so one replaced during an earlier update can be
    // freed here.
    mRetired.reset();
    if (mCurrent) mCurrent->OnUpdate(Time::deltaTime());
}

} // namespace tavrine
