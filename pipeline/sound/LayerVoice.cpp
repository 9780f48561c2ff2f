/*
 * Renders a single note of a single layer into a new buffer, sample by sample. The voice
 * parameters are settled first: length, base frequency and a set of unison units, each with its
 * own phase, stereo gains, filter and noise. The main loop then works out the pitch and level
 * shared by all units at that moment and lets each unit add its filtered output. All randomness
 * comes from the note's seed, so the same layer and note give the same samples.
 */
#include "LayerVoice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Multiplier on the base frequency, held at pitchEnd once the sweep is over. With pitchEnd 0.25,
// the halfway factor is 0.5 on the exponential path and 0.625 on the linear one.
double SweepFactor(const LayerSpec& layer, float t, float sweepTime) {
    if (layer.pitchEnd == 1.0f) return 1.0;
    double u = std::clamp(static_cast<double>(t) / sweepTime, 0.0, 1.0);
    if (layer.sweepLinear) return 1.0 + (layer.pitchEnd - 1.0) * u;
    return std::pow(static_cast<double>(layer.pitchEnd), u);
}

// The last step already reached wins, which relies on the times being in rising order; ParseLayer
// refuses any others. Before the first step the offset is 0.
float StepSemitones(const LayerSpec& layer, float t) {
    float semis = 0.0f;
    for (const auto& [at, value] : layer.pitchSteps) {
        if (t >= at) semis = value;
    }
    return semis;
}

} // namespace

AudioBuffer RenderLayer(const LayerSpec& layer, const VoiceNote& note, int channels, int sampleRate) {
    const float seconds = note.gate + layer.env.release;
    // The extra frame carries the buffer to the end of the release, where the envelope has come
    // down to zero.
    const size_t frames = static_cast<size_t>(std::ceil(seconds * sampleRate)) + 1;
    AudioBuffer out(channels, frames);
    const float sweepTime = layer.sweepTime > 0.0f ? layer.sweepTime : std::max(seconds, 1e-3f);
    const double base = (note.pitchHz > 0.0 ? note.pitchHz : layer.freq) *
                        std::pow(2.0, (layer.semi + layer.detuneCents / 100.0) / 12.0);

    Noise rng(note.seed);
    const int voices = layer.unison;
    struct Unison {
        double phase, modPhase, ratio;
        float gainL, gainR;
        VoiceFilter filter;
        Noise noise;
    };
    std::vector<Unison> units;
    units.reserve(voices);
    for (int v = 0; v < voices; ++v) {
        // Spread evenly over the detune and the stereo field; one voice sits in the middle.
        double spread = voices > 1 ? static_cast<double>(v) / (voices - 1) * 2.0 - 1.0 : 0.0;
        // unisonCents is the full distance between the outermost voices: 10 cents over three
        // voices gives -5, 0 and 5.
        double cents = spread * layer.unisonCents * 0.5;
        float pan =
            std::clamp(note.pan + layer.pan + static_cast<float>(spread) * layer.unisonWidth, -1.0f, 1.0f);
        // Maps pan -1..1 to an angle of 0..90 degrees. The squares of cosine and sine add up to 1,
        // so loudness holds across the field; the centre gives about 0.707 on each side.
        float angle = static_cast<float>((pan + 1.0f) * kPi / 4.0);
        float gainL = channels == 2 ? std::cos(angle) : 1.0f;
        float gainR = channels == 2 ? std::sin(angle) : 0.0f;
        // Several unison voices start at scattered phases so they do not sum into one loud first cycle.
        double phase = voices > 1 ? 0.5 * (rng.Next() + 1.0f) : 0.0;
        units.push_back(Unison{phase, 0.0, std::pow(2.0, cents / 1200.0), gainL, gainR,
                               VoiceFilter(layer.filter, seconds, sampleRate),
                               Noise(note.seed * 7919u + static_cast<uint32_t>(v) * 104729u + 17u)});
    }
    // Detuned voices add up in power rather than amplitude, so the square root keeps loudness
    // steady: four voices play at half gain each.
    const float amp = layer.gain * note.velocity / std::sqrt(static_cast<float>(voices));
    const bool fm = layer.fmRatio > 0.0f;
    const double dtSample = 1.0 / sampleRate;

    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i * dtSample);
        const float level = EnvelopeLevel(layer.env, t, note.gate) * amp;
        double freq = base * SweepFactor(layer, t, sweepTime);
        if (!layer.pitchSteps.empty()) freq *= std::pow(2.0, StepSemitones(layer, t) / 12.0);
        if (layer.vibratoRate > 0.0f) {
            freq *= std::pow(2.0, layer.vibratoDepth * std::sin(2.0 * kPi * layer.vibratoRate * t) / 12.0);
        }
        float index = layer.fmIndex;
        // A negative fmIndexEnd means the index stays constant; otherwise it moves in a straight
        // line over the whole voice, release included.
        if (fm && layer.fmIndexEnd >= 0.0f) {
            index += (layer.fmIndexEnd - layer.fmIndex) * std::clamp(t / seconds, 0.0f, 1.0f);
        }
        for (Unison& u : units) {
            const double f = freq * u.ratio;
            // Staying under half a cycle per sample keeps PolyBlep's two correction windows from
            // overlapping.
            const double inc = std::min(f * dtSample, 0.49);
            float s;
            if (layer.wave == Wave::Noise) {
                s = u.noise.Next();
            } else if (fm) {
                // The index is in radians, and dividing by 2 pi turns it into cycles. Only the
                // phase being read is shifted; u.phase itself advances evenly, so the modulation
                // cannot pull the note off pitch.
                double offset = index * std::sin(2.0 * kPi * u.modPhase) / (2.0 * kPi);
                s = Oscillate(layer.wave, u.phase + offset, inc, layer.duty);
                u.modPhase += f * layer.fmRatio * dtSample;
                u.modPhase -= std::floor(u.modPhase);
            } else {
                s = Oscillate(layer.wave, u.phase, inc, layer.duty);
            }
            u.phase += inc;
            u.phase -= std::floor(u.phase);
            // The envelope is applied after the filter, so a ringing filter is faded out with the
            // voice too.
            s = u.filter.Process(s, t) * level;
            out.at(i, 0) += s * u.gainL;
            if (channels == 2) out.at(i, 1) += s * u.gainR;
        }
    }
    return out;
}

} // namespace tavrine
