#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavrine {

// A player of sound clips on a game object: its own clip (music, a firing loop) played with Play,
// and any number of overlapping one-shots. Volume and mute apply at once to what is sounding.
// Disabling or destroying it stops everything it started.
class AudioSource : public Component {
    TAVRINE_TYPE(AudioSource)

public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // Changing the clip does not stop what plays; the next Play uses the new one.
    void SetClip(std::shared_ptr<AudioClip> clip) { mClip = std::move(clip); }
    float volume() const { return mVolume; }
    void SetVolume(float volume);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    bool mute() const { return mMute; }
    void SetMute(bool mute);
    // Plays the clip before the first frame of the player (templates).
    bool playOnAwake = false;

    // Starts the clip from the beginning (restarting it if it plays). No clip, or no sound on the
    // machine: silence.
    void Play();
    // Plays a clip once beside whatever else sounds; `volumeScale` multiplies the volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    // Stops the clip and every one-shot of this player.
    void Stop();
    void Pause();
    void UnPause();
    // The clip started with Play is sounding (one-shots do not count).
    bool isPlaying() const;
    // How many of this player's one-shots are sounding.
    int oneShotsPlaying() const;
    // The mixer channel its clip plays on (-1 before the first Play); for diagnostics.
    int channel() const { return mChannel; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mMute ? 0 : mVolume; }

    std::shared_ptr<AudioClip> mClip;
    // The clip that Play started (the clip may be changed while it sounds).
    std::shared_ptr<AudioClip> mPlaying;
    float mVolume = 1;
    bool mLoop = false;
    bool mMute = false;
    bool mPaused = false;
    int mChannel = -1;
    // Set when Play had to borrow a pooled channel because no channel of its own was left.
    bool mBorrowed = false;
    uint64_t mId;
};

} // namespace tavrine
