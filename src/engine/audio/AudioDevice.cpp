/*
 * Wraps SDL_mixer in static calls that share one device. PlayPooled and PlayOn start nothing until
 * Open has succeeded; AcquireChannel calls Open itself. sTaken reserves the dedicated channels for
 * players, while sOwner and sScale record who started a pooled sound and at what scale. The owner
 * calls scan those records, so a caller need not keep the channel numbers of its one-shots.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace tavrine {

namespace {
constexpr int kPoolGroup = 1;

int ToMixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
} // namespace

bool AudioDevice::Open() {
    // A failed attempt is remembered too, so the warning is not repeated until Close clears
    // sTried.
    if (sTried) return sOpen;
    sTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Sound is off: the mixer could not open (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Reserved channels are never picked for "any free channel", so one-shots cannot cut the music.
    Mix_ReserveChannels(kDedicatedChannels);
    // The last index is inclusive: channels 16 to 47.
    Mix_GroupChannels(kDedicatedChannels, kChannels - 1, kPoolGroup);
    sOpen = true;
    return true;
}

void AudioDevice::Close() {
    if (sOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    sOpen = false;
    sTried = false;
    // Players keep the channels they hold: the reopened device has the same channels.
    for (uint64_t& owner : sOwner)
        owner = 0;
}

int AudioDevice::AcquireChannel() {
    if (!Open()) return -1;
    for (int i = 0; i < kDedicatedChannels; ++i)
        if (!sTaken[i]) {
            sTaken[i] = true;
            return i;
        }
    return -1;
}

// The range check ignores -1 and pooled channels, so a player can pass whatever it holds.
void AudioDevice::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= kDedicatedChannels) return;
    if (sOpen) Mix_HaltChannel(channel);
    sTaken[channel] = false;
}

int AudioDevice::PlayPooled(Mix_Chunk* chunk, float volume, uint64_t owner, float volumeScale) {
    if (!sOpen || !chunk) return -1;
    int channel = Mix_GroupAvailable(kPoolGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kPoolGroup);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    if (channel < 0) return -1;
    // A channel keeps its volume from one sound to the next, so it is set before the new one
    // starts.
    Mix_Volume(channel, ToMixVolume(volume * volumeScale));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) return -1;
    // The tag stays after the sound ends, which is why CountPlaying and SetOwnerVolume also ask
    // Mix_Playing.
    sOwner[channel] = owner;
    sScale[channel] = volumeScale;
    return channel;
}

bool AudioDevice::PlayOn(int channel, Mix_Chunk* chunk, float volume, bool loop) {
    if (!sOpen || !chunk || channel < 0 || channel >= kChannels) return false;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, ToMixVolume(volume));
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) >= 0;
}

// Comparing the chunk tells the caller's sound from a later one on the same channel. A paused
// channel still counts as playing.
bool AudioDevice::IsPlaying(int channel, Mix_Chunk* chunk) {
    if (!sOpen || channel < 0 || channel >= kChannels) return false;
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (sOpen && channel >= 0 && channel < kChannels) Mix_Volume(channel, ToMixVolume(volume));
}

void AudioDevice::Halt(int channel) {
    if (sOpen && channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

void AudioDevice::Pause(int channel, bool paused) {
    if (!sOpen || channel < 0 || channel >= kChannels) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

int AudioDevice::CountPlaying(uint64_t owner) {
    if (!sOpen) return 0;
    int n = 0;
    for (int c = kDedicatedChannels; c < kChannels; ++c)
        if (sOwner[c] == owner && Mix_Playing(c)) ++n;
    return n;
}

void AudioDevice::SetOwnerVolume(uint64_t owner, float volume) {
    if (!sOpen) return;
    // The stored scale keeps one-shots in proportion: volume 0.8 with scale 0.5 gives 0.4.
    for (int c = kDedicatedChannels; c < kChannels; ++c)
        if (sOwner[c] == owner && Mix_Playing(c)) Mix_Volume(c, ToMixVolume(volume * sScale[c]));
}

void AudioDevice::HaltOwner(uint64_t owner) {
    if (!sOpen) return;
    for (int c = kDedicatedChannels; c < kChannels; ++c)
        if (sOwner[c] == owner) {
            if (Mix_Playing(c)) Mix_HaltChannel(c);
            sOwner[c] = 0;
        }
}

} // namespace tavrine
