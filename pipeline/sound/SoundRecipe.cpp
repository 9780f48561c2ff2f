/*
 * Turns the JSON text of a sound recipe into checked structures, so that rendering code can rely
 * on ranges and references. LoadSoundRecipe reads a file and passes its text to ParseSoundRecipe,
 * which picks the effect or the music parser by kind; both share the parsers for layers, echo and
 * reverb. Small readers fetch one key each, apply a fallback and check the range. Problems are
 * thrown as RecipeError with the path of the offending value, and callers further out add what
 * they know, such as the bar or the file. Later steps depend on earlier values, so the order of
 * parsing matters.
 */
#include "SoundRecipe.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tavrine {

namespace {

using Json = nlohmann::json;

// Being noreturn, this can end a function that must return a value, as ParseWave and ParseMode do
// after their last comparison.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw RecipeError(where + ": " + what);
}

// Every key of an object must be known: a misspelt key would otherwise be dropped without a word.
void RequireObject(const Json& j, const std::string& where, std::initializer_list<const char*> keys) {
    // Checking the type first lets callers use contains and at on the value without testing it
    // again.
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known) Fail(where, "unknown key '" + it.key() + "'");
    }
}

// The fallback is returned without a range check. Callers use this to mark an absent key with a
// value the recipe itself cannot give: index_end falls back to -1 while its range starts at 0. The
// comparison is made in double, before the value is narrowed to float.
float ReadFloat(const Json& j, const char* key, const std::string& where, float fallback, float min,
                float max) {
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    if (!v.is_number()) Fail(where + "." + key, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        std::ostringstream s;
        s << "value " << d << " outside [" << min << ", " << max << "]";
        Fail(where + "." + key, s.str());
    }
    return static_cast<float>(d);
}

int ReadInt(const Json& j, const char* key, const std::string& where, int fallback, int min, int max) {
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    // Only numbers written as integers pass; 2.0 is refused although its value is whole.
    if (!v.is_number_integer()) Fail(where + "." + key, "expected an integer");
    // Reading 64 bits first lets the range check see the number as written. 5000000000 is reported
    // as out of range instead of being cut down to some other int.
    int64_t i = v.get<int64_t>();
    if (i < min || i > max) {
        Fail(where + "." + key, "value " + std::to_string(i) + " outside [" + std::to_string(min) + ", " +
                                    std::to_string(max) + "]");
    }
    return static_cast<int>(i);
}

std::string ReadString(const Json& j, const char* key, const std::string& where,
                       const std::string& fallback) {
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    if (!v.is_string()) Fail(where + "." + key, "expected a string");
    return v.get<std::string>();
}

bool ReadBool(const Json& j, const char* key, const std::string& where, bool fallback) {
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    // The numbers 0 and 1 do not stand in for false and true.
    if (!v.is_boolean()) Fail(where + "." + key, "expected true or false");
    return v.get<bool>();
}

// Shared ceiling for oscillator frequencies and filter cutoffs. VoiceFilter may lower a cutoff
// further to suit the sample rate.
constexpr float kMaxHz = 20000.0f;

// Names are matched exactly, including case. A new wave needs its name in the message below as
// well as a branch here, and a matching case in Oscillate.
Wave ParseWave(const std::string& s, const std::string& where) {
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "saw") return Wave::Saw;
    if (s == "triangle") return Wave::Triangle;
    if (s == "noise") return Wave::Noise;
    Fail(where, "unknown wave '" + s + "' (sine, square, saw, triangle, noise)");
}

FilterType ParseFilterType(const std::string& s, const std::string& where) {
    if (s == "lowpass") return FilterType::LowPass;
    if (s == "highpass") return FilterType::HighPass;
    if (s == "bandpass") return FilterType::BandPass;
    if (s == "onepole_lowpass") return FilterType::OnePoleLowPass;
    if (s == "onepole_highpass") return FilterType::OnePoleHighPass;
    Fail(where,
         "unknown filter '" + s + "' (lowpass, highpass, bandpass, onepole_lowpass, onepole_highpass)");
}

// Keys left out keep the defaults of EnvelopeSpec. Zero times are allowed because the envelope
// functions handle them without dividing.
EnvelopeSpec ParseEnvelope(const Json& j, const std::string& where) {
    RequireObject(j, where, {"a", "d", "s", "r"});
    EnvelopeSpec e;
    e.attack = ReadFloat(j, "a", where, e.attack, 0.0f, 10.0f);
    e.decay = ReadFloat(j, "d", where, e.decay, 0.0f, 10.0f);
    e.sustain = ReadFloat(j, "s", where, e.sustain, 0.0f, 1.0f);
    e.release = ReadFloat(j, "r", where, e.release, 0.0f, 10.0f);
    return e;
}

FilterSpec ParseFilter(const Json& j, const std::string& where) {
    RequireObject(j, where, {"type", "cutoff", "cutoff_end", "sweep_time", "q"});
    FilterSpec f;
    // The type has no default, and testing for it here gives a clearer message than an unknown
    // filter name would.
    if (!j.contains("type")) Fail(where, "a filter needs a 'type'");
    f.type = ParseFilterType(ReadString(j, "type", where, ""), where + ".type");
    f.cutoff = ReadFloat(j, "cutoff", where, f.cutoff, 10.0f, kMaxHz);
    // An absent cutoff_end becomes 0, below the permitted minimum of 10, and VoiceFilter::Process
    // reads that as no glide.
    f.cutoffEnd = ReadFloat(j, "cutoff_end", where, 0.0f, 10.0f, kMaxHz);
    // A sweep time of 0 makes the glide last as long as the voice.
    f.sweepTime = ReadFloat(j, "sweep_time", where, 0.0f, 0.0f, 60.0f);
    // The lower limit matters because VoiceFilter::Update divides by q.
    f.q = ReadFloat(j, "q", where, f.q, 0.1f, 20.0f);
    return f;
}

// Reads one layer. The order counts in three places: freq comes before freq_end, which is stored
// as a ratio to it; wave comes before fm, which checks the carrier; and env comes before the final
// length, which may be derived from it.
LayerSpec ParseLayer(const Json& j, const std::string& where) {
    RequireObject(j, where,
                  {"wave", "duty", "freq", "freq_end", "semi", "detune", "pitch_end", "sweep_time", "sweep",
                   "steps", "vibrato", "fm", "unison", "start", "length", "gain", "pan", "env", "filter"});
    LayerSpec l;
    l.wave = ParseWave(ReadString(j, "wave", where, "sine"), where + ".wave");
    l.duty = ReadFloat(j, "duty", where, l.duty, 0.05f, 0.95f);
    l.freq = ReadFloat(j, "freq", where, l.freq, 1.0f, kMaxHz);
    // Both keys set pitchEnd, so accepting the two together would let one silently override the
    // other.
    if (j.contains("freq_end") && j.contains("pitch_end"))
        Fail(where, "give either 'freq_end' or 'pitch_end'");
    // The end frequency is kept as a ratio so that the sweep also works when a note replaces the
    // layer's own pitch: 440 falling to 110 gives 0.25. The next line uses this ratio as its
    // fallback and so preserves it.
    if (j.contains("freq_end")) l.pitchEnd = ReadFloat(j, "freq_end", where, l.freq, 1.0f, kMaxHz) / l.freq;
    l.pitchEnd = ReadFloat(j, "pitch_end", where, l.pitchEnd, 0.01f, 100.0f);
    l.semi = ReadFloat(j, "semi", where, 0.0f, -96.0f, 96.0f);
    l.detuneCents = ReadFloat(j, "detune", where, 0.0f, -1200.0f, 1200.0f);
    l.sweepTime = ReadFloat(j, "sweep_time", where, 0.0f, 0.0f, 60.0f);
    std::string sweep = ReadString(j, "sweep", where, "exp");
    if (sweep != "exp" && sweep != "linear") Fail(where + ".sweep", "expected 'exp' or 'linear'");
    l.sweepLinear = sweep == "linear";
    if (j.contains("steps")) {
        const Json& steps = j.at("steps");
        if (!steps.is_array()) Fail(where + ".steps", "expected an array of [time, semitones]");
        // Starting below zero lets the first step sit at time 0.
        float last = -1.0f;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Json& s = steps[i];
            std::string at = where + ".steps[" + std::to_string(i) + "]";
            if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) {
                Fail(at, "expected [time, semitones]");
            }
            float t = s[0].get<float>();
            float semis = s[1].get<float>();
            // Strictly rising times are required because StepSemitones takes the last step
            // reached. Writing the test as a negation means a value that does not compare at all
            // is refused too.
            if (!(t > last) || t > 60.0f || std::fabs(semis) > 96.0f)
                Fail(at, "times must rise, semitones within 96");
            last = t;
            l.pitchSteps.emplace_back(t, semis);
        }
    }
    if (j.contains("vibrato")) {
        const Json& v = j.at("vibrato");
        std::string at = where + ".vibrato";
        RequireObject(v, at, {"rate", "depth"});
        // The presence of the object is enough to switch vibrato on, at 5 Hz and 0.1 semitones. A
        // rate of 0 switches it off again, since RenderLayer tests the rate.
        l.vibratoRate = ReadFloat(v, "rate", at, 5.0f, 0.0f, 50.0f);
        l.vibratoDepth = ReadFloat(v, "depth", at, 0.1f, 0.0f, 12.0f);
    }
    if (j.contains("fm")) {
        const Json& f = j.at("fm");
        std::string at = where + ".fm";
        RequireObject(f, at, {"ratio", "index", "index_end"});
        // The ratio doubles as the switch for FM: RenderLayer modulates whenever it is above 0,
        // and any ratio accepted here is.
        l.fmRatio = ReadFloat(f, "ratio", at, 1.0f, 0.01f, 32.0f);
        l.fmIndex = ReadFloat(f, "index", at, 1.0f, 0.0f, 50.0f);
        // -1 stands for an index that does not move. An explicit 0 is different: it fades the
        // modulation out over the voice.
        l.fmIndexEnd = ReadFloat(f, "index_end", at, -1.0f, 0.0f, 50.0f);
        // Square and saw have their edges smoothed for the plain phase increment, which does not
        // follow the modulated phase, so they are not accepted as carriers.
        if (l.wave != Wave::Sine && l.wave != Wave::Triangle) Fail(at, "FM needs a sine or triangle carrier");
    }
    if (j.contains("unison")) {
        const Json& u = j.at("unison");
        std::string at = where + ".unison";
        RequireObject(u, at, {"voices", "cents", "width"});
        // At least one voice is needed, because RenderLayer divides by the square root of the
        // count.
        l.unison = ReadInt(u, "voices", at, 1, 1, 16);
        l.unisonCents = ReadFloat(u, "cents", at, 10.0f, 0.0f, 100.0f);
        l.unisonWidth = ReadFloat(u, "width", at, l.unisonWidth, 0.0f, 1.0f);
    }
    l.start = ReadFloat(j, "start", where, 0.0f, 0.0f, 10.0f);
    // -1 marks a missing length, to be filled in below once the envelope is known. A length of 0
    // given in the recipe is kept. With attack 0.01 and decay 0.2, a layer without a length gets
    // 0.21 s.
    l.length = ReadFloat(j, "length", where, -1.0f, 0.0f, 10.0f);
    l.gain = ReadFloat(j, "gain", where, 1.0f, 0.0f, 4.0f);
    l.pan = ReadFloat(j, "pan", where, 0.0f, -1.0f, 1.0f);
    if (j.contains("env")) l.env = ParseEnvelope(j.at("env"), where + ".env");
    if (j.contains("filter")) l.filter = ParseFilter(j.at("filter"), where + ".filter");
    // Without a length a layer is a one-shot: its attack and decay play out in full, then it releases.
    if (l.length < 0.0f) l.length = l.env.attack + l.env.decay;
    return l;
}

// The index becomes part of the path, so a bad attack in the third layer is reported at
// "layers[2].env.a".
std::vector<LayerSpec> ParseLayers(const Json& j, const std::string& where) {
    if (!j.is_array() || j.empty()) Fail(where, "expected a non-empty array of layers");
    std::vector<LayerSpec> layers;
    for (size_t i = 0; i < j.size(); ++i)
        layers.push_back(ParseLayer(j[i], where + "[" + std::to_string(i) + "]"));
    return layers;
}

EchoSpec ParseEcho(const Json& j, const std::string& where) {
    RequireObject(j, where, {"time", "feedback", "damp", "ping_pong", "mix"});
    EchoSpec e;
    // A missing time is stored as 0, which the range does not let a recipe give, so the two cases
    // can be told apart later.
    e.time = ReadFloat(j, "time", where, 0.0f, 0.001f, 2.0f);
    // Staying below 1 makes each repeat quieter than the last, so the echo dies away.
    e.feedback = ReadFloat(j, "feedback", where, e.feedback, 0.0f, 0.95f);
    e.damp = ReadFloat(j, "damp", where, e.damp, 0.0f, 1.0f);
    e.pingPong = ReadBool(j, "ping_pong", where, false);
    e.mix = ReadFloat(j, "mix", where, e.mix, 0.0f, 2.0f);
    return e;
}

ReverbSpec ParseReverb(const Json& j, const std::string& where) {
    RequireObject(j, where, {"size", "damp", "mix"});
    ReverbSpec r;
    // Reverb turns this range into a feedback of 0.72 to 0.96 and also stretches its delay lines
    // with it. Values above 1 would push the feedback towards the point where the tail stops
    // decaying.
    r.size = ReadFloat(j, "size", where, 0.5f, 0.0f, 1.0f);
    r.damp = ReadFloat(j, "damp", where, r.damp, 0.0f, 1.0f);
    r.mix = ReadFloat(j, "mix", where, r.mix, 0.0f, 2.0f);
    return r;
}

EffectRecipe ParseEffect(const Json& j) {
    EffectRecipe e;
    e.length = ReadFloat(j, "length", "recipe", e.length, 0.01f, 10.0f);
    e.fadeIn = ReadFloat(j, "fade_in", "recipe", e.fadeIn, 0.0f, 1.0f);
    e.fadeOut = ReadFloat(j, "fade_out", "recipe", e.fadeOut, 0.0f, 2.0f);
    // Defaults count here too, so a very short effect may have to set its own fades. A 0.5 s sound
    // with two fades of 0.3 s is refused because the fades would overlap.
    if (e.fadeIn + e.fadeOut > e.length) Fail("recipe", "fades are longer than the sound");
    if (!j.contains("layers")) Fail("recipe", "an effect needs 'layers'");
    e.layers = ParseLayers(j.at("layers"), "layers");
    if (j.contains("echo")) e.echo = ParseEcho(j.at("echo"), "echo");
    if (j.contains("reverb")) e.reverb = ParseReverb(j.at("reverb"), "reverb");
    return e;
}

// "A3" = 57, "C4" = 60, "F#2", "Bb1".
std::optional<int> ParseNoteName(const std::string& s) {
    // Semitones above C, indexed from the letter A. Octave numbers change at C, so A3 lies below
    // C4.
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return std::nullopt;
    int pc = kLetters[s[0] - 'A'];
    size_t i = 1;
    // The length check above guarantees a second character. Only one accidental is taken; a second
    // one falls through to the octave and is refused there.
    if (s[i] == '#')
        pc += 1, ++i;
    else if (s[i] == 'b')
        pc -= 1, ++i;
    if (i >= s.size()) return std::nullopt;
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(s.substr(i), &used);
        // The octave must use up the rest of the text, which rejects a name like "A3x".
        if (used != s.size() - i) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (octave < 0 || octave > 8) return std::nullopt;
    // MIDI numbering, with C4 at 60. "F#2" gives 3 * 12 + 6 = 42, and "Cb4" has pc = -1 and lands
    // on 59, just below C4.
    return (octave + 1) * 12 + pc;
}

// Accepts either a list of semitones or the name of a known scale; both end up as rising steps
// within one octave, beginning with the root.
std::vector<int> ParseScale(const Json& j, const std::string& where) {
    if (j.is_array()) {
        std::vector<int> steps;
        // With last at -1, the comparison below lets 0 come first, refuses negative numbers and
        // rules out repeats.
        int last = -1;
        for (const Json& v : j) {
            if (!v.is_number_integer() || v.get<int>() <= last || v.get<int>() > 11) {
                Fail(where, "a scale array needs rising semitones within 0..11");
            }
            last = v.get<int>();
            steps.push_back(last);
        }
        if (steps.empty() || steps[0] != 0) Fail(where, "a scale starts at 0");
        return steps;
    }
    if (!j.is_string()) Fail(where, "expected a scale name or an array of semitones");
    const std::string name = j.get<std::string>();
    static const std::map<std::string, std::vector<int>> kScales = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},     {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},    {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},    {"harmonic_minor", {0, 2, 3, 5, 7, 8, 11}},
        {"pentatonic_major", {0, 2, 4, 7, 9}}, {"pentatonic_minor", {0, 3, 5, 7, 10}},
    };
    // find is used instead of operator[], which would not compile on a const map and would add
    // unknown names to a mutable one.
    auto it = kScales.find(name);
    if (it == kScales.end()) Fail(where, "unknown scale '" + name + "'");
    return it->second;
}

TrackMode ParseMode(const std::string& s, const std::string& where) {
    if (s == "chord") return TrackMode::Chord;
    if (s == "scale") return TrackMode::Scale;
    if (s == "pad") return TrackMode::Pad;
    if (s == "drum") return TrackMode::Drum;
    Fail(where, "unknown mode '" + s + "' (chord, scale, pad, drum)");
}

// Builds the music recipe in dependency order: the bar layout comes before the tracks, whose
// patterns must match it, and the instruments come before the tracks that name them. Global values
// such as tail and drive depend on nothing and are read last.
MusicRecipe ParseMusic(const Json& j) {
    MusicRecipe m;
    m.tempo = ReadFloat(j, "tempo", "recipe", m.tempo, 40.0f, 240.0f);
    m.beatsPerBar = ReadInt(j, "beats_per_bar", "recipe", m.beatsPerBar, 1, 16);
    m.bars = ReadInt(j, "bars", "recipe", m.bars, 1, 64);
    m.stepsPerBeat = ReadInt(j, "steps_per_beat", "recipe", m.stepsPerBeat, 1, 12);
    m.swing = ReadFloat(j, "swing", "recipe", 0.0f, 0.0f, 0.5f);
    std::string key = ReadString(j, "key", "recipe", "A3");
    std::optional<int> root = ParseNoteName(key);
    if (!root) Fail("recipe.key", "expected a note name such as 'A3' or 'F#2', got '" + key + "'");
    m.root = *root;
    // Without a scale the natural minor is used, with the same steps as "minor" in ParseScale.
    m.scale = j.contains("scale") ? ParseScale(j.at("scale"), "recipe.scale")
                                  : std::vector<int>{0, 2, 3, 5, 7, 8, 10};
    // The default is one chord per bar, so this has to follow the reading of beats_per_bar.
    m.chordBeats = ReadInt(j, "chord_beats", "recipe", m.beatsPerBar, 1, 64);
    if (!j.contains("progression") || !j.at("progression").is_array() || j.at("progression").empty()) {
        Fail("recipe.progression", "expected a non-empty array of chord symbols");
    }
    for (const Json& c : j.at("progression")) {
        // An entry that is not a string is treated like an unknown chord, and dump shows it in the
        // message just as the recipe has it.
        std::optional<Chord> chord = c.is_string() ? ParseChord(c.get<std::string>()) : std::nullopt;
        if (!chord) Fail("recipe.progression", "not a chord symbol: " + c.dump());
        m.progression.push_back(*chord);
    }
    if (!j.contains("instruments")) Fail("recipe", "music needs 'instruments'");
    const Json& instruments = j.at("instruments");
    if (!instruments.is_object() || instruments.empty())
        Fail("instruments", "expected an object of instruments");
    for (auto it = instruments.begin(); it != instruments.end(); ++it) {
        std::string at = "instruments." + it.key();
        RequireObject(it.value(), at, {"layers", "gain", "pan"});
        Instrument inst;
        if (!it.value().contains("layers")) Fail(at, "an instrument needs 'layers'");
        inst.layers = ParseLayers(it.value().at("layers"), at + ".layers");
        inst.gain = ReadFloat(it.value(), "gain", at, 1.0f, 0.0f, 4.0f);
        inst.pan = ReadFloat(it.value(), "pan", at, 0.0f, -1.0f, 1.0f);
        // Keys of a JSON object are unique once parsed, so emplace does not meet a name that is
        // already taken.
        m.instruments.emplace(it.key(), std::move(inst));
    }
    if (!j.contains("tracks") || !j.at("tracks").is_array() || j.at("tracks").empty()) {
        Fail("recipe.tracks", "expected a non-empty array of tracks");
    }
    const Json& tracks = j.at("tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string at = "tracks[" + std::to_string(i) + "]";
        const Json& t = tracks[i];
        RequireObject(t, at,
                      {"instrument", "mode", "octave", "voicing", "gain", "gate", "echo", "reverb", "bars"});
        Track track;
        track.instrument = ReadString(t, "instrument", at, "");
        // Catching an unknown instrument here means a track's name can be looked up later without
        // a miss.
        if (!m.instruments.count(track.instrument))
            Fail(at + ".instrument", "no instrument '" + track.instrument + "'");
        track.mode = ParseMode(ReadString(t, "mode", at, "chord"), at + ".mode");
        track.octave = ReadInt(t, "octave", at, 0, -4, 4);
        std::string voicing = ReadString(t, "voicing", at, "root");
        if (voicing != "root" && voicing != "close") Fail(at + ".voicing", "expected 'root' or 'close'");
        // Pads use the close voicing whatever the recipe says, though a misspelt voicing is still
        // reported by the check above.
        track.closeVoicing = voicing == "close" || track.mode == TrackMode::Pad;
        track.gain = ReadFloat(t, "gain", at, 1.0f, 0.0f, 4.0f);
        track.gate = ReadFloat(t, "gate", at, track.gate, 0.05f, 1.0f);
        track.echoSend = ReadFloat(t, "echo", at, 0.0f, 0.0f, 1.0f);
        track.reverbSend = ReadFloat(t, "reverb", at, 0.0f, 0.0f, 1.0f);
        if (!t.contains("bars") || !t.at("bars").is_array() || t.at("bars").empty()) {
            Fail(at + ".bars", "expected a non-empty array of bar patterns");
        }
        // Four beats of four steps make 16 steps per bar. The product is small, 192 at most,
        // because both factors are limited above.
        const size_t steps = static_cast<size_t>(m.beatsPerBar * m.stepsPerBeat);
        for (size_t b = 0; b < t.at("bars").size(); ++b) {
            std::string bat = at + ".bars[" + std::to_string(b) + "]";
            const Json& bar = t.at("bars")[b];
            if (!bar.is_string()) Fail(bat, "expected a pattern string");
            // ParsePattern sees only the text of one bar, so its errors are caught here and thrown
            // again with the track and bar added.
            try {
                track.bars.push_back(ParsePattern(track.mode, bar.get<std::string>()));
            } catch (const RecipeError& e) {
                Fail(bat, e.what());
            }
            // Each pattern fills exactly one bar: with 16 steps, a pattern of 15 tokens would
            // shift everything after it. An empty pattern string fails here as well.
            if (track.bars.back().size() != steps) {
                Fail(bat, "has " + std::to_string(track.bars.back().size()) + " steps, a bar has " +
                              std::to_string(steps));
            }
        }
        m.tracks.push_back(std::move(track));
    }
    if (j.contains("echo")) m.echo = ParseEcho(j.at("echo"), "echo");
    if (j.contains("reverb")) m.reverb = ParseReverb(j.at("reverb"), "reverb");
    m.tail = ReadFloat(j, "tail", "recipe", m.tail, 0.0f, 20.0f);
    m.drive = ReadFloat(j, "drive", "recipe", 0.0f, 0.0f, 5.0f);
    // The limit bounds the whole loop, not single fields: 16 bars of 4 beats at 120 bpm last 32 s,
    // but 64 bars at 240 bpm already take 64 s and are refused.
    float seconds = static_cast<float>(m.bars * m.beatsPerBar) * 60.0f / m.tempo;
    if (seconds > 60.0f) Fail("recipe", "a loop longer than 60 s");
    return m;
}

} // namespace

// Splits one bar into tokens at whitespace, one step per token, so extra spaces may group the
// beats for reading. Which tokens count as notes depends on the mode; rests and holds are common
// to all modes.
std::vector<PatternStep> ParsePattern(TrackMode mode, const std::string& text) {
    std::vector<PatternStep> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        PatternStep step;
        if (token == ".") {
            step.kind = PatternStep::Kind::Rest;
        } else if (token == "-") {
            step.kind = PatternStep::Kind::Hold;
        } else if (mode == TrackMode::Pad || mode == TrackMode::Drum) {
            step.kind = PatternStep::Kind::Note;
            if (token == "x")
                step.velocity = 0.8f;
            else if (token == "X")
                step.velocity = 1.0f;
            else if (token == "o")
                step.velocity = 0.45f;
            else
                throw RecipeError("token '" + token + "' is not '.', '-', 'x', 'X' or 'o'");
        } else {
            step.kind = PatternStep::Kind::Note;
            std::string number = token;
            // The token cannot be empty, as the stream yields only non-blank text, so back() is
            // valid. "5!" becomes value 5 at velocity 1.0 and "5?" the same value at 0.45.
            if (number.back() == '!')
                step.velocity = 1.0f, number.pop_back();
            else if (number.back() == '?')
                step.velocity = 0.45f, number.pop_back();
            // used reports how much of the number was read. "3x" reads one character of two and is
            // refused; a lone "!" leaves nothing to convert, and the empty check catches it.
            size_t used = 0;
            try {
                step.value = std::stoi(number, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (number.empty() || used != number.size() || step.value < -30 || step.value > 30) {
                throw RecipeError("token '" + token + "' is not '.', '-' or a note number (-30..30)");
            }
        }
        if (step.kind == PatternStep::Kind::Hold && steps.empty()) {
            // A hold on the first step would tie across the loop point; a rest says the same thing honestly.
            throw RecipeError("a bar cannot start with '-'");
        }
        steps.push_back(step);
    }
    return steps;
}

// Splits a symbol into root letter, optional accidental and quality. "F#m7" gives root 6 and the
// tones 0, 3, 7, 10 above it. The accidental is tried first, so "Bb" is B flat; what remains has
// to match a table entry exactly.
std::optional<Chord> ParseChord(const std::string& symbol) {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') return std::nullopt;
    Chord c;
    c.name = symbol;
    int pc = kLetters[symbol[0] - 'A'];
    size_t i = 1;
    if (i < symbol.size() && symbol[i] == '#')
        pc += 1, ++i;
    else if (i < symbol.size() && symbol[i] == 'b')
        pc -= 1, ++i;
    // Adding 12 before the modulo keeps the root in 0..11 at both ends: "Cb" goes from -1 to 11,
    // and "B#" from 12 to 0.
    c.root = (pc + 12) % 12;
    // Intervals are semitones above the root. A ninth is written as 14 and not 2, which places it
    // above the octave.
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"dim", {0, 3, 6}},
        {"5", {0, 7}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
    };
    auto it = kQualities.find(symbol.substr(i));
    if (it == kQualities.end()) return std::nullopt;
    c.tones = it->second;
    return c;
}

// Length of the loop in samples, per channel. 64 beats at 120 bpm and 44100 Hz make exactly
// 1411200, while 4 beats at 110 bpm come to about 96218.18 and are refused, since a rounded loop
// would drift from the beat with each pass.
int64_t MusicLoopSamples(const MusicRecipe& music, int sampleRate) {
    double beats = static_cast<double>(music.bars) * music.beatsPerBar;
    double samples = beats * 60.0 * sampleRate / music.tempo;
    double whole = std::round(samples);
    // The tolerance absorbs rounding in the double arithmetic, so a tempo that fits exactly is not
    // turned away.
    if (std::fabs(samples - whole) > 1e-6) {
        std::ostringstream s;
        s << "the loop (" << beats << " beats at " << music.tempo << " bpm) is " << samples
          << " samples; pick a tempo that makes it a whole number";
        throw RecipeError("recipe.tempo: " + s.str());
    }
    return static_cast<int64_t>(whole);
}

// Parses and checks a whole recipe, filling either effect or music according to kind. The name
// comes from the caller and is not looked for in the JSON.
SoundRecipe ParseSoundRecipe(const std::string& name, const std::string& jsonText) {
    Json j;
    try {
        // The library's own exception is converted, so callers need to handle only RecipeError for
        // malformed text.
        j = Json::parse(jsonText);
    } catch (const Json::parse_error& e) {
        throw RecipeError(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) Fail("recipe", "expected an object");
    SoundRecipe r;
    r.name = name;
    // The kind is read before the keys are checked because each kind allows a different set:
    // "tempo" in an effect is reported as unknown. "comment" is permitted in both and not read.
    std::string kind = ReadString(j, "kind", "recipe", "");
    if (kind == "effect") {
        RequireObject(j, "recipe",
                      {"kind", "comment", "seed", "peak_db", "length", "fade_in", "fade_out", "layers",
                       "echo", "reverb"});
    } else if (kind == "music") {
        RequireObject(j, "recipe", {"kind",   "comment",       "seed",        "peak_db",        "stereo",
                                    "tempo",  "beats_per_bar", "bars",        "steps_per_beat", "swing",
                                    "key",    "scale",         "progression", "chord_beats",    "instruments",
                                    "tracks", "echo",          "reverb",      "drive",          "tail"});
    } else {
        Fail("recipe.kind", "expected 'effect' or 'music'");
    }
    // The upper limit is the largest int, so the value survives both ReadInt and the cast to
    // unsigned.
    r.seed = static_cast<uint32_t>(ReadInt(j, "seed", "recipe", 1, 0, 2147483647));
    // Never closer to full scale than -1 dBFS: the player's resampler and mixer can overshoot a hotter peak.
    r.peakDb = ReadFloat(j, "peak_db", "recipe", r.peakDb, -40.0f, -1.1f);
    if (kind == "effect") {
        r.effect = ParseEffect(j);
    } else {
        r.stereo = ReadBool(j, "stereo", "recipe", true);
        r.music = ParseMusic(j);
        // Called only for its check, so the result is dropped: a tempo that does not fit whole
        // samples at 44100 Hz fails while loading and not during rendering.
        MusicLoopSamples(*r.music, 44100);
    }
    return r;
}

SoundRecipe LoadSoundRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The recipe takes its name from the file: "door_open.json" becomes "door_open".
    std::string name = std::filesystem::path(path).stem().string();
    try {
        return ParseSoundRecipe(name, text.str());
    } catch (const RecipeError& e) {
        // The path goes in front of the inner message, so an error names both the file and the
        // place inside it.
        throw RecipeError(path + ": " + e.what());
    }
}

} // namespace tavrine
