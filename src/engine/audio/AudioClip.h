#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace tavrine {

// A sound decoded whole into the mixer's format: effects, loops and music alike (the music loops
// are short enough, and a decoded clip loops without a gap).
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip at a resource path ("Sounds/hit"), loaded once and kept for the run. None when the
    // file is missing or unreadable (logged once per path, and not retried) or when the machine
    // has no sound (not logged per clip, and not remembered, since nothing could be read).
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // Whether a path was already asked for (found or not).
    static bool IsCached(std::string_view resourcePath);

    const std::string& name() const { return mName; }
    // Seconds of sound.
    float length() const;
    Mix_Chunk* chunk() const { return mChunk; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk) : mName(std::move(name)), mChunk(chunk) {}

    std::string mName;
    Mix_Chunk* mChunk = nullptr;
};

} // namespace tavrine
