/*
 * Plays one main clip and any number of one-shots through AudioDevice, and exposes its settings as
 * JSON members for templates. Play keeps a dedicated channel in mChannel across restarts and falls
 * back to a pooled one when none is left. One-shots are not tracked here: they are filed under
 * mId, and volume, stop and count reach them through that id. mPlaying and mPaused describe only
 * the main clip.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"

namespace tavrine {

namespace {
// Ids start at 1 because 0 marks a pooled channel without an owner.
uint64_t sNextId = 1;

// Wraps a getter and setter pair as a JSON member. Writing goes through the setter, so SetVolume's
// clamping applies; a value of the wrong kind returns false and leaves the object unchanged. The
// cast from void* relies on the shared address that RegisterClass describes.
MemberInfo FloatMember(std::string name, float (AudioSource::*get)() const, void (AudioSource::*set)(float)) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [get](const void* o) { return nlohmann::json((static_cast<const AudioSource*>(o)->*get)()); };
    m.set = [set](void* o, const nlohmann::json& j) {
        if (!j.is_number()) return false;
        (static_cast<AudioSource*>(o)->*set)(j.get<float>());
        return true;
    };
    return m;
}

MemberInfo BoolMember(std::string name, bool (AudioSource::*get)() const, void (AudioSource::*set)(bool)) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [get](const void* o) { return nlohmann::json((static_cast<const AudioSource*>(o)->*get)()); };
    m.set = [set](void* o, const nlohmann::json& j) {
        if (!j.is_boolean()) return false;
        (static_cast<AudioSource*>(o)->*set)(j.get<bool>());
        return true;
    };
    return m;
}
} // namespace

const TypeInfo& AudioSource::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info =
            RegisterClass<AudioSource, Component>("Tavrine.AudioSource", &Component::StaticType());
        info.AddMember(FloatMember("volume", &AudioSource::volume, &AudioSource::SetVolume));
        info.AddMember(BoolMember("loop", &AudioSource::loop, &AudioSource::SetLoop));
        info.AddMember(BoolMember("mute", &AudioSource::mute, &AudioSource::SetMute));
        info.Field("playOnAwake", &AudioSource::playOnAwake);
        // A template names its clip by the sound's name ("hit" for "Sounds/hit").
        MemberInfo clip;
        clip.name = "clip";
        clip.get = [](const void* o) {
            const auto& c = static_cast<const AudioSource*>(o)->clip();
            return c ? nlohmann::json(c->name()) : nlohmann::json();
        };
        // Any string is accepted: if Load finds nothing, the clip becomes null and Play stays
        // silent.
        clip.set = [](void* o, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            static_cast<AudioSource*>(o)->SetClip(AudioClip::Load("Sounds/" + j.get<std::string>()));
            return true;
        };
        info.AddMember(std::move(clip));
        return info;
    }();
    return t;
}

AudioSource::AudioSource() : mId(sNextId++) {}

// After OnDestroy mChannel is -1 and this does nothing; otherwise it returns a dedicated channel
// that is still held.
AudioSource::~AudioSource() {
    AudioDevice::ReleaseChannel(mChannel);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::SetVolume(float volume) {
    mVolume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (mChannel >= 0 && mPlaying) AudioDevice::SetVolume(mChannel, EffectiveVolume());
    AudioDevice::SetOwnerVolume(mId, EffectiveVolume());
}

// Running SetVolume with the unchanged volume pushes the new effective level to sounding channels.
// mVolume survives muting, so unmuting restores it.
void AudioSource::SetMute(bool mute) {
    mMute = mute;
    SetVolume(mVolume);
}

void AudioSource::Play() {
    if (mChannel >= 0 && mPlaying) AudioDevice::Halt(mChannel);
    mPlaying.reset();
    mPaused = false;
    if (!mClip || !AudioDevice::Open()) return;
    // A borrowed channel belongs to the pool, so each new Play tries again for a dedicated one.
    if (mChannel < 0 || mBorrowed) {
        mBorrowed = false;
        mChannel = AudioDevice::AcquireChannel();
    }
    if (mChannel >= 0) {
        if (AudioDevice::PlayOn(mChannel, mClip->chunk(), EffectiveVolume(), mLoop)) mPlaying = mClip;
        return;
    }
    // Every channel of its own is taken: a looping clip would hold a pooled one until stopped,
    // so only a single play borrows one.
    if (mLoop) {
        Log::Warning("No free sound channel for the looping clip " + mClip->name() + " on " + name());
        return;
    }
    // Owner 0 keeps this play out of oneShotsPlaying, which counts by mId.
    mChannel = AudioDevice::PlayPooled(mClip->chunk(), EffectiveVolume(), 0, 1);
    mBorrowed = mChannel >= 0;
    if (mBorrowed) mPlaying = mClip;
}

// While muted, the one-shot still starts at volume zero, so unmuting before it ends makes the rest
// audible.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !AudioDevice::Open()) return;
    AudioDevice::PlayPooled(clip->chunk(), EffectiveVolume(), mId, volumeScale);
}

// The channel itself is kept, so the next Play can reuse a dedicated one.
void AudioSource::Stop() {
    if (mChannel >= 0 && mPlaying) AudioDevice::Halt(mChannel);
    mPlaying.reset();
    mPaused = false;
    AudioDevice::HaltOwner(mId);
}

void AudioSource::Pause() {
    if (mChannel >= 0 && mPlaying) {
        AudioDevice::Pause(mChannel, true);
        mPaused = true;
    }
}

void AudioSource::UnPause() {
    if (mChannel >= 0 && mPlaying && mPaused) AudioDevice::Pause(mChannel, false);
    mPaused = false;
}

// mPlaying stays set when a clip runs out by itself, so the mixer has to be asked. mPaused is
// checked separately because the mixer reports a paused channel as playing.
bool AudioSource::isPlaying() const {
    return mPlaying && !mPaused && AudioDevice::IsPlaying(mChannel, mPlaying->chunk());
}

int AudioSource::oneShotsPlaying() const {
    return AudioDevice::CountPlaying(mId);
}

void AudioSource::OnDisable() {
    Stop();
}

// Stop comes first because it needs mChannel; setting -1 afterwards keeps the destructor from
// releasing a channel that another player may have taken by then.
void AudioSource::OnDestroy() {
    Stop();
    if (!mBorrowed) AudioDevice::ReleaseChannel(mChannel);
    mChannel = -1;
}

} // namespace tavrine
