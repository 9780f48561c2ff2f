#pragma once

#include <cstdint>

struct Mix_Chunk;

namespace tavrine {

// The mixer device and its channels. The first channels are handed out one per audio player that
// plays clips of its own (music, a firing loop); the rest form a pool that overlapping one-shots
// take in turn, cutting the oldest when every one is busy.
//
// A machine without sound (or an SDL build without audio) leaves the device closed: it says so in
// the log once and every play is silent from then on.
class AudioDevice {
public:
    static constexpr int kDedicatedChannels = 16;
    static constexpr int kPoolChannels = 32;
    static constexpr int kChannels = kDedicatedChannels + kPoolChannels;

    // Opens the device on first call; later calls answer whether it is open.
    static bool Open();
    static bool isOpen() { return sOpen; }
    // Stops every sound and closes the device (before SDL shuts down); a later Open opens it
    // again with the same format, so clips already loaded still play.
    static void Close();

    // A channel of its own for one player; -1 when all are taken (the player then uses the pool).
    static int AcquireChannel();
    static void ReleaseChannel(int channel);

    // Plays a chunk once on a pooled channel at `volume` (0..1), filed under `owner`; the channel, or -1.
    static int PlayPooled(Mix_Chunk* chunk, float volume, uint64_t owner, float volumeScale);
    // Plays on a given channel, looping forever when `loop`; false when it could not start.
    static bool PlayOn(int channel, Mix_Chunk* chunk, float volume, bool loop);
    static bool IsPlaying(int channel, Mix_Chunk* chunk);
    static void SetVolume(int channel, float volume);
    static void Halt(int channel);
    static void Pause(int channel, bool paused);

    // Pooled channels still sounding for `owner`.
    static int CountPlaying(uint64_t owner);
    // Applies `volume` x each one-shot's own scale to the owner's sounding one-shots.
    static void SetOwnerVolume(uint64_t owner, float volume);
    static void HaltOwner(uint64_t owner);

private:
    static inline bool sTried = false;
    static inline bool sOpen = false;
    static inline bool sTaken[kDedicatedChannels] = {};
    static inline uint64_t sOwner[kChannels] = {};
    static inline float sScale[kChannels] = {};
};

} // namespace tavrine
