#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SoundRecipe.h"

namespace tavrine {

constexpr int kSampleRate = 44100;

// Interleaved float frames, nominally within -1..1 before normalisation.
struct AudioBuffer {
    int channels = 1;
    std::vector<float> data;

    AudioBuffer() = default;
    AudioBuffer(int channelCount, size_t frameCount)
        : channels(channelCount), data(frameCount * channelCount) {}
    size_t frames() const { return data.size() / static_cast<size_t>(channels); }
    float& at(size_t frame, int channel) { return data[frame * channels + channel]; }
    float at(size_t frame, int channel) const { return data[frame * channels + channel]; }
};

// Small, fast and the same on every machine: the build must produce identical files everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed) : mState(seed * 2654435761u + 0x9E3779B9u) {
        if (mState == 0) mState = 1;
    }
    float Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return static_cast<float>(mState) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t mState;
};

// Level of an ADSR envelope at time t for a gate held open for `gate` seconds. Every segment meets the
// next at the same level, so the envelope itself never clicks.
float EnvelopeLevel(const EnvelopeSpec& env, float t, float gate);

// Band-limited oscillators: PolyBLEP edges keep square and saw from aliasing into a harsh fizz.
float Oscillate(Wave wave, double phase, double increment, float duty);

// RBJ biquad or a one-pole, with the cutoff gliding as the voice's settings say.
class VoiceFilter {
public:
    VoiceFilter(const FilterSpec& config, float voiceSeconds, int sampleRate);
    float Process(float x, float t);

private:
    void Update(float cutoff);

    FilterSpec mSpec;
    float mSweepTime;
    int mSampleRate;
    int mCountdown = 0;
    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
    double mPole = 0, mZ = 0;
};

// A feedback delay whose repeats lose their highs, optionally bouncing between the sides.
class Echo {
public:
    Echo(const EchoSpec& config, int channels, int sampleRate);
    // Processes a buffer in place to its wet signal only.
    void ProcessWet(AudioBuffer& buffer);

private:
    EchoSpec mSpec;
    int mChannels;
    size_t mDelay;
    size_t mPos = 0;
    std::vector<float> mLines; // one line per channel, interleaved
    std::vector<float> mLow;
};

// A small Schroeder room: parallel damped combs into series allpasses, offset per side for width.
class Reverb {
public:
    Reverb(const ReverbSpec& config, int channels, int sampleRate);
    void ProcessWet(AudioBuffer& buffer);
    // How long the reverb takes to die away to silence, roughly.
    float DecaySeconds() const;

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float low = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    ReverbSpec mSpec;
    int mChannels;
    float mFeedback;
    int mSampleRate;
    std::vector<std::vector<Comb>> mCombs;     // per channel
    std::vector<std::vector<Allpass>> mPasses; // per channel
};

// A DC blocker: keeps an asymmetric kick from shifting the whole mix off centre.
class DcBlocker {
public:
    explicit DcBlocker(int channels) : mX(channels, 0.0f), mY(channels, 0.0f) {}
    void Process(AudioBuffer& buffer);

private:
    std::vector<float> mX, mY;
};

} // namespace tavrine
