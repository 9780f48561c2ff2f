#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavrine {

// A recipe is the readable source of one sound: a short effect built from layers of voices, or a music
// loop built from instruments playing note patterns over a chord progression.

enum class Wave { Sine, Square, Saw, Triangle, Noise };

enum class FilterType { None, LowPass, HighPass, BandPass, OnePoleLowPass, OnePoleHighPass };

struct EnvelopeSpec {
    float attack = 0.002f;
    float decay = 0.05f;
    float sustain = 1.0f; // level held while the gate is open, 0..1
    float release = 0.02f;
};

struct FilterSpec {
    FilterType type = FilterType::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f; // above 0: the cutoff glides to this over sweepTime
    float sweepTime = 0.0f; // 0: over the whole voice
    float q = 0.707f;
};

// One oscillator with its own pitch motion, envelope and filter.
struct LayerSpec {
    Wave wave = Wave::Sine;
    float duty = 0.5f;        // pulse width of the square
    float freq = 440.0f;      // Hz, for effects and drums; a note's pitch replaces it in melodic tracks
    float semi = 0.0f;        // offset in semitones from the base pitch
    float detuneCents = 0.0f; //
    float pitchEnd = 1.0f;    // pitch factor reached at the end of the sweep (2 = an octave up)
    float sweepTime = 0.0f;   // 0: over the whole voice
    bool sweepLinear = false; // exponential glide unless set
    std::vector<std::pair<float, float>> pitchSteps; // (time s, semitones): an arpeggio inside one voice
    float vibratoRate = 0.0f;                        // Hz
    float vibratoDepth = 0.0f;                       // semitones
    float fmRatio = 0.0f;     // modulator frequency / carrier frequency; 0 switches FM off
    float fmIndex = 0.0f;     // modulation depth in radians at the start
    float fmIndexEnd = -1.0f; // below 0: stays at fmIndex
    int unison = 1;           // detuned copies spread over the stereo field
    float unisonCents = 0.0f; // total detune spread of the copies
    float unisonWidth = 0.6f; // stereo spread of the copies, 0..1
    float start = 0.0f;       // s, effects only
    float length = 0.1f;      // gate time in s, effects only (music takes it from the pattern); left out,
                              // the attack and decay play out in full
    float gain = 1.0f;
    float pan = 0.0f; // -1 left .. 1 right
    EnvelopeSpec env;
    FilterSpec filter;
};

struct EchoSpec {
    float time = 0.0f;     // s between repeats; 0 switches the echo off
    float feedback = 0.3f; // 0..0.95
    float damp = 0.3f;     // how much each repeat loses its highs, 0..1
    bool pingPong = false; // repeats alternate sides (stereo only)
    float mix = 0.3f;      // effects: wet level; music: the bus return level
};

struct ReverbSpec {
    float size = 0.0f; // 0 switches the reverb off; up to 1 for a long room
    float damp = 0.4f;
    float mix = 0.25f;
};

struct EffectRecipe {
    float length = 0.3f;   // s, the whole file
    float fadeIn = 0.002f; // s
    float fadeOut = 0.01f; // s
    std::vector<LayerSpec> layers;
    EchoSpec echo;
    ReverbSpec reverb;
};

enum class TrackMode { Chord, Scale, Pad, Drum };

struct Instrument {
    std::vector<LayerSpec> layers;
    float gain = 1.0f;
    float pan = 0.0f;
};

// One step of a bar's pattern.
struct PatternStep {
    enum class Kind { Rest, Hold, Note } kind = Kind::Rest;
    int value = 0; // chord tone index (Chord) or scale degree (Scale); unused by Pad and Drum
    float velocity = 0.8f;
};

struct Track {
    std::string instrument;
    TrackMode mode = TrackMode::Chord;
    int octave = 0;
    // Chord tones counted from the chord's root (false), or from the lowest chord tone in one fixed
    // octave window, so that arpeggios and pads stay in one register as the chords change (true).
    // Pads always use the window.
    bool closeVoicing = false;
    float gain = 1.0f;
    float gate = 0.9f; // share of the written note length the gate stays open
    float echoSend = 0.0f;
    float reverbSend = 0.0f;
    std::vector<std::vector<PatternStep>> bars; // one pattern per bar, cycled over the loop
};

struct Chord {
    std::string name;
    int root = 0;           // pitch class 0..11 (C = 0)
    std::vector<int> tones; // semitones above the root, ascending
};

struct MusicRecipe {
    float tempo = 120.0f; // beats per minute
    int beatsPerBar = 4;
    int bars = 4;
    int stepsPerBeat = 4;
    float swing = 0.0f;             // delay of every second step, as a share of a step
    int root = 57;                  // MIDI note of the key's tonic
    std::vector<int> scale;         // semitones of the scale above the tonic
    std::vector<Chord> progression; // one chord per chordBeats, cycled
    int chordBeats = 4;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;
    EchoSpec echo;
    ReverbSpec reverb;
    // Soft saturation of the finished mix (0 = none, about 1..3 = gentle to firm): rounds off the rare
    // peak where kick, snare and bass coincide, so the loop is not normalised down to a whisper.
    float drive = 0.0f;
    float tail = 4.0f;    // s of echo and reverb tail followed past the loop end and folded onto its start
    bool wrapTail = true; // off only to show what the loop point sounds like without it
};

struct SoundRecipe {
    std::string name; // file name without extension: the resource name the game asks for
    uint32_t seed = 1;
    float peakDb = -1.5f; // the file is normalised to this peak
    bool stereo = false;
    std::optional<EffectRecipe> effect;
    std::optional<MusicRecipe> music;
};

// A recipe that cannot be rendered; the message says which field and why.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a recipe's JSON text; throws RecipeError on anything it cannot use.
SoundRecipe ParseSoundRecipe(const std::string& name, const std::string& jsonText);
// Reads and parses a recipe file; the name is the file's stem.
SoundRecipe LoadSoundRecipe(const std::string& path);

// Parses one bar's pattern: whitespace-separated tokens, "." a rest, "-" holds the note before.
// Chord and Scale tokens are integers (chord tone index or scale degree, negative below), with "!" for an
// accent or "?" for a ghost note; Pad and Drum tokens are "x", "X" (accent) or "o" (ghost).
std::vector<PatternStep> ParsePattern(TrackMode mode, const std::string& text);

// Parses a chord symbol such as "Am", "F#m7", "Bbmaj7", "Gsus4", "Edim"; none if it is not one.
std::optional<Chord> ParseChord(const std::string& symbol);

// Loop length in samples at the given rate; throws RecipeError when it is not a whole number of samples.
int64_t MusicLoopSamples(const MusicRecipe& music, int sampleRate);

} // namespace tavrine
