/*
 * Keeps the default life-cycle flags and battle clock of a mode. OnInit and OnBegin both zero the
 * clock, while a pause only stops it, so the time survives a resume.
 */
#include "battle/GameMode.h"

namespace tavrine {

void GameMode::OnInit() {
    isBegin = false;
    isRunning = false;
    runningTime = 0;
    isInit = true;
}

void GameMode::OnQuit() {
    isInit = false;
    isRunning = false;
    isBegin = false;
}

void GameMode::OnBegin() {
    runningTime = 0;
    isRunning = true;
    isBegin = true;
}

void GameMode::OnEnd(bool) {
    isRunning = false;
    isBegin = false;
}

void GameMode::OnPause() {
    isRunning = false;
}
void GameMode::OnResume() {
    isRunning = true;
}

void GameMode::OnUpdate(float deltaTime) {
    if (isInit && isBegin && isRunning) runningTime += deltaTime;
}

} // namespace tavrine
