#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tavrine {

// Music and sound effects by name ("Sounds/" + name) on three players: the background music, the
// looping firing sound and the one-shot effects. Clips are cached for the run; a missing clip is
// cached as none and plays as silence.
class AudioManager : public Singleton<AudioManager> {
    TAVRINE_TYPE(AudioManager)

public:
    // Asking for the music that already plays leaves it alone (volume included).
    static void PlayMusic(std::string_view name, float volume = 1, bool loop = true);
    static void StopMusic();
    static void PlayFireMusic(std::string_view name, float volume = 1, bool loop = true);
    static void StopFireMusic();
    // An empty name does nothing; effects overlap.
    static void PlaySound(std::string_view name);
    static void StopSound();
    // Loads a clip into the cache without playing it.
    static void Preload(std::string_view name);

    // Mutes the music player unless music is on, the firing and effect players unless sound is on.
    static void ApplySettings(bool musicOn, bool soundOn);
    // The same from the saved settings ("Music", "Sound").
    static void ApplySavedSettings();

    AudioSource* MusicPlayer() const { return _MusicPlayer; }
    AudioSource* FireMusicPlayer() const { return _FireMusicPlayer; }
    AudioSource* SoundPlayer() const { return _SoundPlayer; }
    const std::string& lastMusic() const { return mLastMusic; }
    const std::string& lastFireMusic() const { return mLastFireMusic; }
    // Whether a name was looked up (found or not).
    bool IsCached(std::string_view name) const { return mCached.find(name) != mCached.end(); }

    // Scene data: the three players. Missing ones are made as children when the manager wakes.
    AudioSource* _MusicPlayer = nullptr;
    AudioSource* _FireMusicPlayer = nullptr;
    AudioSource* _SoundPlayer = nullptr;

protected:
    void Awake() override;

private:
    std::shared_ptr<AudioClip> GetClip(std::string_view name);
    void Play(AudioSource* player, std::string& last, std::string_view name, float volume, bool loop);
    AudioSource* MakePlayer(const char* childName);

    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> mCached;
    std::string mLastMusic;
    std::string mLastFireMusic;
};

} // namespace tavrine
