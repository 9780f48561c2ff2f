/*
 * Forwards the ship's calls to the input queue, the audio manager and the player's data proxy. Two
 * static hooks change the route: the sound spy receives named sounds and keeps the firing loop
 * silent, while the figures override replaces whatever would be read from the data proxy.
 * Daily-task progress ignores both hooks and depends only on whether a proxy is registered.
 */
#include "aircraft/AircraftServices.h"

#include "data/proxy/DataProxy.h"
#include "services/AudioManager.h"
#include "tables/TableFireSpeed.h"

namespace tavrine {

void AircraftServices::Enqueue(const InputData& data) {
    InputManager::Instance()->Enqueue(data);
}

bool AircraftServices::Dequeue(InputData& out) {
    InputManager* q = InputManager::Instance();
    // On an empty queue `out` stays untouched, so callers must check the result before reading it.
    if (q->IsEmpty()) return false;
    out = q->Dequeue();
    return true;
}

void AircraftServices::ClearInput() {
    InputManager::Instance()->Clear();
}

void AircraftServices::PlaySound(std::string_view name) {
    if (name.empty()) return;
    if (soundSpy)
        soundSpy(name);
    else
        AudioManager::PlaySound(name);
}

void AircraftServices::PlayFireMusic(std::string_view name, float volume, bool loop) {
    // Counted before the spy is checked, so requests add up even when no loop is started.
    ++fireMusicRequests;
    if (!soundSpy) AudioManager::PlayFireMusic(name, volume, loop);
}

void AircraftServices::StopFireMusic() {
    ++fireMusicStops;
    if (!soundSpy) AudioManager::StopFireMusic();
}

AircraftServices::Figures AircraftServices::ReadGun() {
    if (figuresOverride) return *figuresOverride;
    Figures f;
    DataProxy* d = D::I();
    if (!d) return f;
    f.firePower = d->firePower();
    f.fireSpeed = d->fireSpeed();
    const TableFireSpeed* row = TableFireSpeed::Get(d->fireSpeedLevel());
    f.bulletSpeed = row ? row->bulletSpeed() : 0;
    f.curUsedSkin = d->curUsedSkin();
    return f;
}

// Fills only the skin and weapon fields; the gun's figures keep their defaults here.
AircraftServices::Figures AircraftServices::ReadWeapon() {
    if (figuresOverride) return *figuresOverride;
    Figures f;
    DataProxy* d = D::I();
    if (!d) return f;
    f.curUsedSkin = d->curUsedSkin();
    f.weaponId = d->weaponId();
    f.weaponPowerLevel = d->weaponPowerLevel();
    f.weaponSpeedLevel = d->weaponSpeedLevel();
    return f;
}

int32_t AircraftServices::CurUsedSkin() {
    if (figuresOverride) return figuresOverride->curUsedSkin;
    DataProxy* d = D::I();
    return d ? d->curUsedSkin() : 1;
}

void AircraftServices::AddDailyTaskProgress(int32_t id, int32_t progress) {
    if (DataProxy* d = D::I())
        d->AddDailyTaskProgress(id, progress);
    else
        ++droppedTaskProgress;
}

void AircraftServices::ResetForTests() {
    soundSpy = nullptr;
    fireMusicRequests = fireMusicStops = 0;
    // A borrowed pointer: the figures it points at must outlive every read made through it.
    figuresOverride = nullptr;
    droppedTaskProgress = 0;
}

} // namespace tavrine
