/*
 * Renders a parsed recipe to 16-bit samples, either as a mono effect or as a music loop.
 * RenderSound picks the path, then scales the float buffer so that its peak lands on the recipe's
 * level. Both paths render each layer to its own buffer and add it into a mix, with echo and
 * reverb computed wet-only and added on top. In music, voices that run past the loop end fold onto
 * its start, and the stateful processors run over repeated passes, so the end joins the beginning.
 * The order matters: voices first, then the buses, DC removal, drive and finally normalisation.
 */
#include "SoundRenderer.h"

#include <algorithm>
#include <cmath>

#include "LayerVoice.h"

namespace tavrine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Mixes the recipe seed with two indices in wrapping 32-bit arithmetic. Equal inputs give equal
// seeds, so a voice keeps its seed from one render to the next, while different layers or notes
// get unrelated-looking ones.
uint32_t VoiceSeed(uint32_t recipeSeed, uint32_t a, uint32_t b) {
    uint32_t h = recipeSeed * 0x9E3779B1u;
    h ^= a * 0x85EBCA77u + 0x165667B1u;
    h ^= (h >> 15);
    h *= 0xC2B2AE3Du;
    h ^= b * 0x27D4EB2Fu;
    h ^= (h >> 13);
    return h;
}

// Adds src into dst from frame `at`. With `wrap`, whatever runs past the end comes back in at the start.
void MixInto(AudioBuffer& dst, const AudioBuffer& src, int64_t at, float gain, bool wrap) {
    // Needs a start frame of at least 0 and a source with no fewer channels than the destination.
    const int64_t length = static_cast<int64_t>(dst.frames());
    for (size_t i = 0; i < src.frames(); ++i) {
        int64_t f = at + static_cast<int64_t>(i);
        if (f >= length) {
            if (!wrap) break;
            // A modulo rather than one subtraction, because a voice may be longer than several
            // whole loops.
            f %= length;
        }
        for (int c = 0; c < dst.channels; ++c)
            dst.at(static_cast<size_t>(f), c) += src.at(i, c) * gain;
    }
}

// Runs a stateful processor over the loop repeated until its tail has died away and keeps the last
// period: the steady state a listener hears once the loop has gone round, seamless at its ends.
template <typename Process>
void ProcessPeriodic(AudioBuffer& loop, float decaySeconds, bool wrap, Process&& process) {
    const size_t length = loop.frames();
    if (!wrap) {
        process(loop);
        return;
    }
    // One pass more than the decay needs: a 3 s decay over a 2 s loop gives 1 + ceil(1.5) = 3
    // passes. The loop must not be empty, as its length is the divisor.
    const size_t periods = 1 + static_cast<size_t>(std::ceil(decaySeconds * kSampleRate / length));
    AudioBuffer work = loop;
    for (size_t p = 0; p < periods; ++p) {
        // Each pass starts again from the unprocessed loop; only the processor's own state carries
        // over. The callback must therefore keep one processor alive across calls, or the tail
        // would never reach the next pass.
        work = loop;
        process(work);
    }
    loop = std::move(work);
}

// With feedback 0.5 the repeats need log(1e-5) / log(0.5) = 16.6 further rounds, so the result is
// about 17.6 times the echo time. Feedback must stay below 1, where the logarithm reaches 0.
float EchoDecaySeconds(const EchoSpec& echo) {
    if (echo.feedback <= 0.0f) return echo.time;
    // Repeats until they are 100 dB down.
    return echo.time * (1.0f + static_cast<float>(std::log(1e-5) / std::log(echo.feedback)));
}

double MidiToHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The chord's root placed near the key's tonic, so the progression moves by small steps.
int ChordRootMidi(const MusicRecipe& music, const Chord& chord) {
    // The outer "+ 12) % 12" turns C++'s negative remainders into 0..11. With tonic 57 and a G
    // chord (root 7), 7 - 9 = -2 becomes 10; that is above 6, so the root drops an octave to 55.
    // Roots thus lie from 5 semitones below the tonic to 6 above.
    int up = ((chord.root - music.root % 12) % 12 + 12) % 12;
    int midi = music.root + up;
    if (up > 6) midi -= 12;
    return midi;
}

// The chord's tones placed in the octave window around the key's tonic (shifted by the track's octave),
// lowest first: consecutive chords share a register and move by small steps.
std::vector<int> CloseVoicing(const MusicRecipe& music, const Chord& chord, int shift) {
    // The window covers the 12 notes from low to low + 11. With tonic 57 and no shift it starts at
    // 52: A minor becomes 52, 57, 60 and C major 52, 55, 60, so only one note moves.
    const int low = music.root + shift - 5;
    std::vector<int> tones;
    for (int tone : chord.tones) {
        int pc = (chord.root + tone) % 12;
        int midi = low + ((pc - low % 12) % 12 + 12) % 12;
        // Tones an octave apart, such as 2 and 14, land on the same note here; keeping both would
        // double its level.
        if (std::find(tones.begin(), tones.end(), midi) == tones.end()) tones.push_back(midi);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

// Index i into a list of tones that repeats an octave up past its end and an octave down below 0.
int ToneAt(const std::vector<int>& tones, int index) {
    const int n = static_cast<int>(tones.size());
    // Rounds down for negative indices too, where plain division would round towards 0. With three
    // tones, index 4 gives octave 1 and tone 1, and index -1 gives octave -1 and tone 2. The list
    // must not be empty.
    int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
    return tones[static_cast<size_t>(index - octave * n)] + 12 * octave;
}

// Turns one step into MIDI notes: Chord and Scale give one, Pad the whole chord, Drum none. Scale
// degrees count from the tonic and ignore the current chord.
std::vector<int> NotePitches(const MusicRecipe& music, const Track& track, const Chord& chord,
                             const PatternStep& step) {
    const int shift = 12 * track.octave;
    std::vector<int> tones;
    if (track.closeVoicing) {
        tones = CloseVoicing(music, chord, shift);
    } else {
        for (int tone : chord.tones)
            tones.push_back(ChordRootMidi(music, chord) + tone + shift);
    }
    switch (track.mode) {
    case TrackMode::Chord:
        return {ToneAt(tones, step.value)};
    case TrackMode::Scale:
        return {music.root + shift + ToneAt(music.scale, step.value)};
    case TrackMode::Pad:
        return tones;
    case TrackMode::Drum:
        return {};
    }
    return {};
}

void ApplyFades(AudioBuffer& buffer, float fadeIn, float fadeOut, int sampleRate) {
    const size_t frames = buffer.frames();
    // Capped at the buffer length, so an overlong fade stays in bounds. If the two fades overlap,
    // their gains multiply. A zero length skips the loop and with it the division.
    const size_t in = std::min(frames, static_cast<size_t>(fadeIn * sampleRate));
    const size_t out = std::min(frames, static_cast<size_t>(fadeOut * sampleRate));
    for (size_t i = 0; i < in; ++i) {
        // Raised cosine: no corner where the fade meets the sound.
        float g = 0.5f - 0.5f * static_cast<float>(std::cos(kPi * i / in));
        for (int c = 0; c < buffer.channels; ++c)
            buffer.at(i, c) *= g;
    }
    for (size_t i = 0; i < out; ++i) {
        float g = 0.5f - 0.5f * static_cast<float>(std::cos(kPi * i / out));
        size_t f = frames - 1 - i;
        for (int c = 0; c < buffer.channels; ++c)
            buffer.at(f, c) *= g;
    }
}

} // namespace

// The buffer has the effect's full length from the start, so voices and tails that run past it are
// cut off. The result is mono whatever the recipe's stereo flag says.
AudioBuffer RenderEffect(const SoundRecipe& recipe, const EffectRecipe& effect, int sampleRate) {
    const size_t frames = static_cast<size_t>(std::lround(effect.length * sampleRate));
    AudioBuffer dry(1, frames);
    for (size_t i = 0; i < effect.layers.size(); ++i) {
        const LayerSpec& layer = effect.layers[i];
        VoiceNote note;
        note.gate = layer.length;
        note.seed = VoiceSeed(recipe.seed, static_cast<uint32_t>(i), 0);
        AudioBuffer voice = RenderLayer(layer, note, 1, sampleRate);
        MixInto(dry, voice, std::lround(layer.start * sampleRate), 1.0f, false);
    }
    // Echo and reverb each work on a copy of the dry sound, so they run side by side and the
    // reverb does not pick up the echoes.
    AudioBuffer mix = dry;
    if (effect.echo.time > 0.0f) {
        AudioBuffer wet = dry;
        Echo(effect.echo, 1, sampleRate).ProcessWet(wet);
        MixInto(mix, wet, 0, effect.echo.mix, false);
    }
    if (effect.reverb.size > 0.0f) {
        AudioBuffer wet = dry;
        Reverb(effect.reverb, 1, sampleRate).ProcessWet(wet);
        MixInto(mix, wet, 0, effect.reverb.mix, false);
    }
    return mix;
}

AudioBuffer RenderMusic(const SoundRecipe& recipe, const MusicRecipe& music, int sampleRate) {
    const int channels = recipe.stereo ? 2 : 1;
    const int64_t length = MusicLoopSamples(music, sampleRate);
    const int stepsPerBar = music.beatsPerBar * music.stepsPerBeat;
    const int totalSteps = music.bars * stepsPerBar;
    // May be fractional even though the whole loop is not: 120 bpm with 4 steps per beat at 44100
    // Hz gives 5512.5 frames.
    const double stepFrames = static_cast<double>(length) / totalSteps;
    const double stepSeconds = stepFrames / sampleRate;

    AudioBuffer dry(channels, static_cast<size_t>(length));
    AudioBuffer echoBus(channels, static_cast<size_t>(length));
    AudioBuffer reverbBus(channels, static_cast<size_t>(length));

    for (size_t t = 0; t < music.tracks.size(); ++t) {
        const Track& track = music.tracks[t];
        const Instrument& inst = music.instruments.at(track.instrument);
        for (int bar = 0; bar < music.bars; ++bar) {
            const std::vector<PatternStep>& pattern =
                track.bars[static_cast<size_t>(bar) % track.bars.size()];
            for (int s = 0; s < stepsPerBar; ++s) {
                const PatternStep& step = pattern[static_cast<size_t>(s)];
                if (step.kind != PatternStep::Kind::Note) continue;
                // Counts the note's own step plus the holds directly after it, so a note followed
                // by two holds gives 3. The count stops at the bar line; a hold opening the next
                // bar does not lengthen the note.
                int held = 1;
                while (s + held < stepsPerBar &&
                       pattern[static_cast<size_t>(s + held)].kind == PatternStep::Kind::Hold) {
                    ++held;
                }
                const int g = bar * stepsPerBar + s;
                const int beat = g / music.stepsPerBeat;
                // The chord is chosen where the note starts, so a held note keeps its pitch if the
                // chord changes beneath it. With 4 steps per beat and 4 beats per chord, step 20
                // is beat 5 and takes the second chord.
                const Chord& chord =
                    music
                        .progression[static_cast<size_t>(beat / music.chordBeats) % music.progression.size()];
                // Computed from the step's index in the loop, not by adding up rounded steps, so
                // rounding errors do not accumulate.
                double startFrame = g * stepFrames;
                if (s % 2 == 1) startFrame += music.swing * stepFrames;
                const int64_t at = std::llround(startFrame);

                std::vector<int> pitches = NotePitches(music, track, chord, step);
                std::vector<double> hz;
                for (int p : pitches)
                    hz.push_back(MidiToHz(p));
                // One placeholder entry makes the note loop run once for a hit and keeps the level
                // share at 1.
                if (track.mode == TrackMode::Drum) hz.push_back(0.0);
                // A chord's notes share the level of one note, so a pad never swamps the melody.
                const float share = 1.0f / std::sqrt(static_cast<float>(hz.size()));
                for (size_t n = 0; n < hz.size(); ++n) {
                    for (size_t l = 0; l < inst.layers.size(); ++l) {
                        VoiceNote note;
                        note.pitchHz = hz[n];
                        // Drums are one-shots: each hit rings for its own attack and decay, however it is
                        // written.
                        note.gate = track.mode == TrackMode::Drum
                                        ? inst.layers[l].env.attack + inst.layers[l].env.decay
                                        : static_cast<float>(held * stepSeconds * track.gate);
                        note.velocity = step.velocity;
                        note.pan = inst.pan;
                        // The factors keep track and layer, and step and note, from colliding as
                        // long as an instrument has fewer than 1000 layers and a chord at most 16
                        // notes.
                        note.seed = VoiceSeed(recipe.seed, static_cast<uint32_t>(t * 1000 + l),
                                              static_cast<uint32_t>(g * 16 + static_cast<int>(n)));
                        AudioBuffer voice = RenderLayer(inst.layers[l], note, channels, sampleRate);
                        const float gain = inst.gain * track.gain * share;
                        MixInto(dry, voice, at, gain, music.wrapTail);
                        if (track.echoSend > 0.0f)
                            MixInto(echoBus, voice, at, gain * track.echoSend, music.wrapTail);
                        if (track.reverbSend > 0.0f) {
                            MixInto(reverbBus, voice, at, gain * track.reverbSend, music.wrapTail);
                        }
                    }
                }
            }
        }
    }

    if (music.echo.time > 0.0f) {
        Echo echo(music.echo, channels, sampleRate);
        // The recipe's tail length caps the decay time and so the number of passes. The echo
        // object lives outside the callback to carry its repeats from pass to pass.
        ProcessPeriodic(echoBus, std::min(EchoDecaySeconds(music.echo), music.tail), music.wrapTail,
                        [&](AudioBuffer& b) { echo.ProcessWet(b); });
        MixInto(dry, echoBus, 0, music.echo.mix, false);
    }
    if (music.reverb.size > 0.0f) {
        Reverb reverb(music.reverb, channels, sampleRate);
        ProcessPeriodic(reverbBus, std::min(reverb.DecaySeconds(), music.tail), music.wrapTail,
                        [&](AudioBuffer& b) { reverb.ProcessWet(b); });
        MixInto(dry, reverbBus, 0, music.reverb.mix, false);
    }
    DcBlocker dc(channels);
    // Runs after the buses are added, so their offset is removed too, and before the drive, whose
    // curve would otherwise bend the two halves of the wave unequally.
    ProcessPeriodic(dry, 0.5f, music.wrapTail, [&](AudioBuffer& b) { dc.Process(b); });
    if (music.drive > 0.0f) {
        // Sample by sample, so the loop stays exactly periodic.
        float peak = 0.0f;
        for (float s : dry.data)
            peak = std::max(peak, std::fabs(s));
        if (peak > 0.0f) {
            // Dividing by tanh(drive) maps the peak back to exactly 1 while quieter samples rise:
            // at drive 2, half the peak becomes tanh(1) / tanh(2) = 0.79.
            const float norm = std::tanh(music.drive);
            for (float& s : dry.data)
                s = std::tanh(music.drive * s / peak) / norm;
        }
    }
    return dry;
}

WavData RenderSound(const SoundRecipe& recipe, double* normalisedByDb) {
    AudioBuffer buffer;
    // A recipe holding both parts renders as the effect.
    if (recipe.effect) {
        buffer = RenderEffect(recipe, *recipe.effect, kSampleRate);
        ApplyFades(buffer, recipe.effect->fadeIn, recipe.effect->fadeOut, kSampleRate);
    } else if (recipe.music) {
        buffer = RenderMusic(recipe, *recipe.music, kSampleRate);
    } else {
        throw RecipeError(recipe.name + ": neither an effect nor music");
    }
    float peak = 0.0f;
    for (float s : buffer.data)
        peak = std::max(peak, std::fabs(s));
    // Refused before the division below, where a near-zero peak would blow up the scale. An
    // infinite peak ends here with the same message.
    if (!(peak > 1e-6f) || !std::isfinite(peak)) throw RecipeError(recipe.name + ": renders to silence");
    const double target = std::pow(10.0, recipe.peakDb / 20.0) * 32767.0;
    const double scale = target / peak;
    // Reports the gain applied relative to a full scale of 1.0: a peak of 0.5 raised to -1.5 dB
    // gives about +4.5 dB.
    if (normalisedByDb) *normalisedByDb = 20.0 * std::log10(scale / 32767.0);
    WavData wav;
    wav.sampleRate = kSampleRate;
    wav.channels = buffer.channels;
    wav.samples.resize(buffer.data.size());
    for (size_t i = 0; i < buffer.data.size(); ++i) {
        double v = std::round(buffer.data[i] * scale);
        wav.samples[i] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
    return wav;
}

} // namespace tavrine
