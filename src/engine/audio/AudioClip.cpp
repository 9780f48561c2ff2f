#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <SDL_mixer.h>

#include <map>

namespace tavrine {

namespace {
// Never destroyed: clips live for the run, and freeing chunks after SDL has shut down at exit
// would reach into a closed device.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static auto* sCache = new std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>();
    return *sCache;
}
} // namespace

AudioClip::~AudioClip() {
    if (mChunk) Mix_FreeChunk(mChunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    if (!AudioDevice::Open()) return nullptr;
    std::shared_ptr<AudioClip> clip;
    if (auto file = Resources::Find(resourcePath)) {
        // The stream is opened and closed here: handed over to be freed, the mixer leaks it on some
        // unreadable files.
        SDL_RWops* stream = SDL_RWFromFile(file->string().c_str(), "rb");
        Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
        if (stream) SDL_RWclose(stream);
        if (chunk) {
            std::string_view name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
            clip.reset(new AudioClip(std::string(name), chunk));
        } else {
            Log::Warning("Sound clip " + std::string(resourcePath) + " could not be read: " + Mix_GetError());
        }
    } else {
        Log::Warning("Sound clip " + std::string(resourcePath) + " is missing; it plays as silence");
    }
    cache.emplace(std::string(resourcePath), clip);
    return clip;
}

bool AudioClip::IsCached(std::string_view resourcePath) {
    return Cache().find(resourcePath) != Cache().end();
}

float AudioClip::length() const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!mChunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return static_cast<float>(mChunk->alen) / static_cast<float>(bytesPerSample * channels * freq);
}

} // namespace tavrine
