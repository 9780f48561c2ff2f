/*
 * Supplies the sample-level building blocks for rendering sound: envelope, oscillators, filter,
 * echo, reverb and DC removal. The envelope and oscillator functions keep no state, so the caller
 * supplies time and phase, while the filter and the effects remember past samples and must be fed
 * in playing order. A voice gets its waveform from Oscillate, passes it through its own
 * VoiceFilter and scales it by EnvelopeLevel. Echo and Reverb replace a buffer with their wet
 * signal, so a caller that also wants the dry sound has to keep a copy.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The smooth ramp from 1 to 0 used by decay and release: (1 - u)^3 starts steep and lands gently.
float Fall(float u) {
    // Clamping holds the ramp at 0 once its time is over. Halfway, at u = 0.5, the level is
    // already down to 0.125.
    u = std::clamp(u, 0.0f, 1.0f);
    float v = 1.0f - u;
    return v * v * v;
}

// Level while the gate is open: a linear attack to 1, then a fall to sustain. With attack 0.1,
// decay 0.2 and sustain 0.5, t = 0.2 is halfway through the decay and gives 0.5 + 0.5 * 0.125 =
// 0.5625. Zero attack never reaches the first division, and zero decay returns before the second.
float HeldLevel(const EnvelopeSpec& env, float t) {
    if (t < env.attack) return t / env.attack;
    float td = t - env.attack;
    if (env.decay <= 0.0f) return env.sustain;
    return env.sustain + (1.0f - env.sustain) * Fall(td / env.decay);
}

// Correction for a step at phase 0, where dt is the phase advance per sample. It rises from 0 to 1
// in the last sample before the step and from -1 back to 0 in the first one after it, so a jump
// between -1 and 1 passes through 0. dt must stay below 0.5 or the two windows overlap.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float EnvelopeLevel(const EnvelopeSpec& env, float t, float gate) {
    if (t < 0.0f) return 0.0f;
    if (t < gate) return HeldLevel(env, t);
    // The release starts from whatever level the gate closed on. A gate of 0.05 with an attack of
    // 0.1 closes at 0.5 and fades from there, not from full level.
    float atGate = HeldLevel(env, gate);
    if (env.release <= 0.0f) return 0.0f;
    return atGate * Fall((t - gate) / env.release);
}

float Oscillate(Wave wave, double phase, double increment, float duty) {
    // Any phase is accepted, including the negative ones that FM offsets produce; floor brings it
    // back into 0..1.
    phase -= std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(2.0 * kPi * phase));
    case Wave::Saw: {
        double shifted = phase + 0.5; // starts at zero so a note's first sample is silent
        shifted -= std::floor(shifted);
        return static_cast<float>(2.0 * shifted - 1.0 - PolyBlep(shifted, increment));
    }
    case Wave::Square: {
        double v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, increment);
        // The falling edge sits at phase == duty, so the phase is shifted until that edge lands on
        // 0, where PolyBlep expects it. The correction is subtracted because this step goes down.
        double fall = phase + 1.0 - duty;
        fall -= std::floor(fall);
        v -= PolyBlep(fall, increment);
        return static_cast<float>(v);
    }
    case Wave::Triangle: {
        // The quarter-cycle shift makes the wave start at 0 and rise: phase 0 gives p = 0.25 and 1
        // - 4 * 0.25 = 0. A triangle has no jumps, so it takes no PolyBlep.
        double p = phase + 0.25;
        p -= std::floor(p);
        return static_cast<float>(1.0 - 4.0 * std::fabs(p - 0.5));
    }
    case Wave::Noise:
        break;
    }
    return 0.0f;
}

// Without a sweep time the glide spans the whole voice, and the 1 ms floor keeps Process from
// dividing by zero. Update must run here because Process recalculates coefficients only when the
// cutoff glides.
VoiceFilter::VoiceFilter(const FilterSpec& config, float voiceSeconds, int sampleRate)
    : mSpec(config), mSweepTime(config.sweepTime > 0.0f ? config.sweepTime : std::max(voiceSeconds, 1e-3f)),
      mSampleRate(sampleRate) {
    Update(config.cutoff);
}

void VoiceFilter::Update(float cutoff) {
    // The cutoff is held below half the sample rate, at most 19845 Hz for 44100, where the
    // formulas still give a stable filter.
    double f = std::clamp(static_cast<double>(cutoff), 10.0, 0.45 * mSampleRate);
    if (mSpec.type == FilterType::OnePoleLowPass || mSpec.type == FilterType::OnePoleHighPass) {
        mPole = std::exp(-2.0 * kPi * f / mSampleRate);
        return;
    }
    double w0 = 2.0 * kPi * f / mSampleRate;
    double cs = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * mSpec.q);
    double a0 = 1.0 + alpha;
    double b0 = 1, b1 = 0, b2 = 0;
    switch (mSpec.type) {
    case FilterType::LowPass:
        b0 = (1.0 - cs) / 2.0, b1 = 1.0 - cs, b2 = (1.0 - cs) / 2.0;
        break;
    case FilterType::HighPass:
        b0 = (1.0 + cs) / 2.0, b1 = -(1.0 + cs), b2 = (1.0 + cs) / 2.0;
        break;
    case FilterType::BandPass:
        b0 = alpha, b1 = 0.0, b2 = -alpha;
        break;
    default:
        return;
    }
    // Dividing by a0 once here spares Process that division on every sample.
    mB0 = b0 / a0, mB1 = b1 / a0, mB2 = b2 / a0;
    mA1 = -2.0 * cs / a0, mA2 = (1.0 - alpha) / a0;
}

float VoiceFilter::Process(float x, float t) {
    if (mSpec.type == FilterType::None) return x;
    if (mSpec.cutoffEnd > 0.0f && --mCountdown <= 0) {
        // Coefficients every 16 samples: a smooth glide at a fraction of the cost.
        mCountdown = 16;
        float u = std::clamp(t / mSweepTime, 0.0f, 1.0f);
        // The glide is geometric, so equal times cover equal musical intervals: from 200 to 3200
        // Hz, the halfway point is 800 Hz.
        Update(mSpec.cutoff * std::pow(mSpec.cutoffEnd / mSpec.cutoff, u));
    }
    if (mSpec.type == FilterType::OnePoleLowPass || mSpec.type == FilterType::OnePoleHighPass) {
        mZ = (1.0 - mPole) * x + mPole * mZ;
        return static_cast<float>(mSpec.type == FilterType::OnePoleLowPass ? mZ : x - mZ);
    }
    double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    // The older samples must be shifted first, or both history slots would hold the newest value.
    mX2 = mX1, mX1 = x, mY2 = mY1, mY1 = y;
    return static_cast<float>(y);
}

// At least one frame of delay keeps the lines non-empty and the modulo in ProcessWet valid. A time
// of 0.25 s at 44100 gives 11025 frames.
Echo::Echo(const EchoSpec& config, int channels, int sampleRate)
    : mSpec(config), mChannels(channels),
      mDelay(std::max<size_t>(1, static_cast<size_t>(std::lround(config.time * sampleRate)))),
      mLines(mDelay * channels, 0.0f), mLow(channels, 0.0f) {}

void Echo::ProcessWet(AudioBuffer& buffer) {
    const float keep = 1.0f - 0.85f * mSpec.damp;
    const bool pingPong = mSpec.pingPong && mChannels == 2;
    for (size_t f = 0; f < buffer.frames(); ++f) {
        float out[2] = {0.0f, 0.0f};
        for (int c = 0; c < mChannels; ++c) {
            float d = mLines[mPos * mChannels + c];
            out[c] = d;
            // The low-pass sits only in the feedback path, so the first repeat keeps its highs and
            // each later one loses more. Both sides are updated before any line is written, since
            // ping-pong feeds each side from the other.
            mLow[c] += keep * (d - mLow[c]);
        }
        if (pingPong) {
            float in = 0.5f * (buffer.at(f, 0) + buffer.at(f, 1));
            mLines[mPos * 2 + 0] = in + mSpec.feedback * mLow[1];
            mLines[mPos * 2 + 1] = mSpec.feedback * mLow[0];
        } else {
            for (int c = 0; c < mChannels; ++c) {
                mLines[mPos * mChannels + c] = buffer.at(f, c) + mSpec.feedback * mLow[c];
            }
        }
        for (int c = 0; c < mChannels; ++c)
            buffer.at(f, c) = out[c];
        mPos = (mPos + 1) % mDelay;
    }
}

Reverb::Reverb(const ReverbSpec& config, int channels, int sampleRate)
    : mSpec(config), mChannels(channels), mFeedback(0.72f + 0.24f * config.size), mSampleRate(sampleRate),
      mCombs(channels), mPasses(channels) {
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1557};
    static const int kPasses[] = {556, 441, 341, 225};
    const double scale = sampleRate / 44100.0 * (0.7 + 0.3 * config.size);
    for (int c = 0; c < channels; ++c) {
        // Each further channel gets slightly longer lines, so its echoes drift apart from the
        // first. At 44100 and size 0.5 the scale is 0.85: the shortest comb is 948 samples on the
        // left and 968 on the right.
        const int spread = c * 23;
        for (int d : kCombs) {
            Comb comb;
            comb.line.assign(static_cast<size_t>((d + spread) * scale), 0.0f);
            mCombs[c].push_back(std::move(comb));
        }
        for (int d : kPasses) {
            Allpass pass;
            pass.line.assign(static_cast<size_t>((d + spread) * scale), 0.0f);
            mPasses[c].push_back(std::move(pass));
        }
    }
}

float Reverb::DecaySeconds() const {
    // T60 of the longest comb, the last part of the tail to fall silent.
    double delay = static_cast<double>(mCombs[0].back().line.size()) / mSampleRate;
    return static_cast<float>(-3.0 * delay / std::log10(mFeedback));
}

void Reverb::ProcessWet(AudioBuffer& buffer) {
    const float damp = 0.2f + 0.6f * mSpec.damp;
    for (size_t f = 0; f < buffer.frames(); ++f) {
        float mono = 0.0f;
        for (int c = 0; c < mChannels; ++c)
            mono += buffer.at(f, c);
        // The input is averaged to mono before any channel is overwritten, because the wet signal
        // goes back into the same buffer.
        const float in = mono * 0.03f / static_cast<float>(mChannels);
        for (int c = 0; c < mChannels; ++c) {
            float sum = 0.0f;
            for (Comb& comb : mCombs[c]) {
                float y = comb.line[comb.pos];
                comb.low = y * (1.0f - damp) + comb.low * damp;
                comb.line[comb.pos] = in + comb.low * mFeedback;
                comb.pos = (comb.pos + 1) % comb.line.size();
                sum += y;
            }
            for (Allpass& pass : mPasses[c]) {
                float b = pass.line[pass.pos];
                float y = b - sum;
                pass.line[pass.pos] = sum + b * 0.5f;
                pass.pos = (pass.pos + 1) % pass.line.size();
                sum = y;
            }
            buffer.at(f, c) = sum;
        }
    }
}

void DcBlocker::Process(AudioBuffer& buffer) {
    constexpr float kR = 0.99644f; // about 25 Hz at 44.1 kHz
    for (size_t f = 0; f < buffer.frames(); ++f) {
        for (int c = 0; c < buffer.channels; ++c) {
            float x = buffer.at(f, c);
            // A constant input cancels in x - mX, leaving only an output that shrinks by kR per
            // sample. The history survives between calls, so a long signal can be processed in
            // pieces.
            float y = x - mX[c] + kR * mY[c];
            mX[c] = x, mY[c] = y;
            buffer.at(f, c) = y;
        }
    }
}

} // namespace tavrine
