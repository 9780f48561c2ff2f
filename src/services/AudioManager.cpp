/*
 * Plays sounds by name on three audio sources, with the loaded clips kept in a cache. The static
 * calls work on the single Instance; GetClip finds or loads the clip, and music and firing sound
 * share Play, which remembers the last name separately for each of the two. Awake fills in missing
 * players, and until a player exists the calls meant for it do nothing.
 */
#include "services/AudioManager.h"

#include "data/records/Option.h"
#include "engine/core/ClassRegistration.h"
#include "tables/PathUtil.h"

namespace tavrine {

const TypeInfo& AudioManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<AudioManager, Component>("Tavrine.AudioManager", &Component::StaticType())
            .Reference("_MusicPlayer", &AudioManager::_MusicPlayer)
            .Reference("_FireMusicPlayer", &AudioManager::_FireMusicPlayer)
            .Reference("_SoundPlayer", &AudioManager::_SoundPlayer);
    return t;
}

AudioSource* AudioManager::MakePlayer(const char* childName) {
    GameObject* child = GameObject::Create(childName, gameObject());
    return child->AddComponent<AudioSource>();
}

void AudioManager::Awake() {
    if (!_MusicPlayer) _MusicPlayer = MakePlayer("MusicPlayer");
    if (!_FireMusicPlayer) _FireMusicPlayer = MakePlayer("FireMusicPlayer");
    if (!_SoundPlayer) _SoundPlayer = MakePlayer("SoundPlayer");
}

std::shared_ptr<AudioClip> AudioManager::GetClip(std::string_view name) {
    // The map's transparent comparator lets a string_view be looked up directly; a string is built
    // only when a clip has to be loaded.
    if (auto it = mCached.find(name); it != mCached.end()) return it->second;
    // Stored even when the load gave none: a missing clip is not looked for again.
    std::shared_ptr<AudioClip> clip = AudioClip::Load(PathUtil::Sound(std::string(name)));
    mCached.emplace(std::string(name), clip);
    return clip;
}

void AudioManager::Play(AudioSource* player, std::string& last, std::string_view name, float volume,
                        bool loop) {
    if (!player) return;
    // Both conditions are needed: the same name starts again once it has ended or been stopped.
    // While it plays, the new volume and loop values are ignored.
    if (name == last && player->isPlaying()) return;
    player->SetClip(GetClip(name));
    player->SetLoop(loop);
    player->SetVolume(volume);
    player->Play();
    // This writes to the caller's mLastMusic or mLastFireMusic, and does so even when the clip was
    // not found.
    last = name;
}

void AudioManager::PlayMusic(std::string_view name, float volume, bool loop) {
    AudioManager* m = Instance();
    m->Play(m->_MusicPlayer, m->mLastMusic, name, volume, loop);
}

void AudioManager::StopMusic() {
    AudioManager* m = Instance();
    // The last name stays recorded after a stop. That doesn't block a restart of the same music,
    // because Play also asks whether the player is playing.
    if (m->_MusicPlayer && m->_MusicPlayer->isPlaying()) m->_MusicPlayer->Stop();
}

void AudioManager::PlayFireMusic(std::string_view name, float volume, bool loop) {
    AudioManager* m = Instance();
    m->Play(m->_FireMusicPlayer, m->mLastFireMusic, name, volume, loop);
}

void AudioManager::StopFireMusic() {
    AudioManager* m = Instance();
    if (m->_FireMusicPlayer && m->_FireMusicPlayer->isPlaying()) m->_FireMusicPlayer->Stop();
}

void AudioManager::PlaySound(std::string_view name) {
    if (name.empty()) return;
    AudioManager* m = Instance();
    if (!m->_SoundPlayer) return;
    std::shared_ptr<AudioClip> clip = m->GetClip(name);
    m->_SoundPlayer->SetClip(clip);
    // Played as a one-shot, so an effect doesn't cut off the one before it, and no last name is
    // kept: the same effect may be asked for again at once.
    m->_SoundPlayer->PlayOneShot(clip);
}

void AudioManager::StopSound() {
    AudioManager* m = Instance();
    if (m->_SoundPlayer) m->_SoundPlayer->Stop();
}

void AudioManager::Preload(std::string_view name) {
    // The returned clip is dropped here, but the cache holds a reference to it, so a later play
    // needs no loading.
    if (!name.empty()) Instance()->GetClip(name);
}

void AudioManager::ApplySettings(bool musicOn, bool soundOn) {
    AudioManager* m = Instance();
    // Only players that exist now are muted or unmuted; one created later needs the settings
    // applied again.
    if (m->_MusicPlayer) m->_MusicPlayer->SetMute(!musicOn);
    if (m->_FireMusicPlayer) m->_FireMusicPlayer->SetMute(!soundOn);
    if (m->_SoundPlayer) m->_SoundPlayer->SetMute(!soundOn);
}

void AudioManager::ApplySavedSettings() {
    // The options are read at the moment of the call, so after a saved setting changes this has to
    // be called again to reach the players.
    ApplySettings(Option::music(), Option::sound());
}

} // namespace tavrine
