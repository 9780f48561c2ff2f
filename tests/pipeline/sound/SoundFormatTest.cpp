// The recipe format and the WAV files: what the generator accepts, what it refuses and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundAnalysis.h"
#include "SoundRecipe.h"
#include "SoundRenderer.h"
#include "WavFile.h"

namespace tavrine {
namespace {

// Checks the sound generator from both ends: samples to WAV bytes and back, and JSON recipes
// through parsing to rendered samples. Malformed WAV bytes must come back as an empty result with
// a reason in the error string, while bad recipes must throw RecipeError, whether the parser or
// the renderer finds the fault. The refusal tests start from small valid input and match only part
// of the message. The render tests compare whole outputs, so they rely on rendering being
// repeatable for a given recipe and seed.
TEST(pipeline_sound_Wav, EncodesAndDecodesMonoAndStereo) {
    for (int channels : {1, 2}) {
        WavData wav;
        wav.channels = channels;
        wav.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
        if (channels == 1) wav.samples.push_back(99); // an odd count is fine for mono
        std::vector<uint8_t> bytes = EncodeWav(wav);
        ASSERT_EQ(bytes.size(), 44 + wav.samples.size() * 2);
        std::string error;
        std::optional<WavData> back = DecodeWav(bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->channels, channels);
        EXPECT_EQ(back->sampleRate, 44100);
        EXPECT_EQ(back->samples, wav.samples);
    }
}

TEST(pipeline_sound_Wav, RejectsMalformedFiles) {
    WavData wav;
    wav.samples = {1, 2, 3, 4};
    // Four samples make 52 bytes, a 44-byte header and 8 of data. Each case damages its own copy,
    // so the faults never add up.
    const std::vector<uint8_t> good = EncodeWav(wav);
    struct Case {
        const char* what;
        size_t offset; // byte to overwrite, or SIZE_MAX to cut the file at `value`
        uint8_t value;
        const char* reason;
    };
    // The offsets are fields of the 44-byte header: 20 format tag, 22 channel count, 32 block
    // align, 34 bits per sample, 40 data size. Writing 200 at 40 claims 200 data bytes where 8
    // exist; cutting at 47 leaves 3 of the 8 claimed.
    const Case cases[] = {
        {"not RIFF", 0, 'X', "not a RIFF/WAVE"},
        {"not PCM", 20, 3, "not PCM"},
        {"8-bit", 34, 8, "not 16-bit"},
        {"five channels", 22, 5, "neither mono nor stereo"},
        {"wrong block align", 32, 3, "block align"},
        {"data chunk longer than the file", 40, 200, "past the end"},
        {"cut inside the data", SIZE_MAX, 47, "past the end"},
        {"cut before any chunk", SIZE_MAX, 6, "not a RIFF/WAVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        if (c.offset == SIZE_MAX) {
            bytes.resize(c.value);
            // Offset 4 holds the file length less 8, so the cut at 47 writes 39. The low byte is
            // enough, since a 52-byte file has zeros in the higher ones. With only 6 bytes left
            // the subtraction would wrap, hence the guard.
            if (bytes.size() >= 8) bytes[4] = static_cast<uint8_t>(bytes.size() - 8); // keep RIFF size honest
        } else {
            bytes[c.offset] = c.value;
        }
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, &error));
        // Matching the reason keeps a case from passing because the decoder refused the bytes over
        // some other field.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(pipeline_sound_Recipe, ParsesChordSymbols) {
    struct Case {
        const char* symbol;
        // Semitones above C, within one octave: F# is 5 + 1 = 6, and Cb wraps from -1 to 11.
        int root;
        // Semitones above the root, not above C, so Am is 0, 3, 7 with root 9. A ninth stays above
        // the octave, as 14 rather than 2.
        std::vector<int> tones;
    };
    const Case cases[] = {
        {"C", 0, {0, 4, 7}},           {"Am", 9, {0, 3, 7}},    {"F#m7", 6, {0, 3, 7, 10}},
        {"Bbmaj7", 10, {0, 4, 7, 11}}, {"Gsus4", 7, {0, 5, 7}}, {"Cb", 11, {0, 4, 7}},
        {"Dm9", 2, {0, 3, 7, 10, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        std::optional<Chord> chord = ParseChord(c.symbol);
        ASSERT_TRUE(chord);
        EXPECT_EQ(chord->root, c.root);
        EXPECT_EQ(chord->tones, c.tones);
    }
    // Case matters, and a known prefix is not enough: "Cmaj" and "C#m7b5" are refused whole rather
    // than read as C or C#m7.
    for (const char* bad : {"", "H", "Cmaj", "am", "C#m7b5"})
        EXPECT_FALSE(ParseChord(bad)) << bad;
}

// The smallest valid recipes; each bad case changes one thing.
const char* kEffect =
    R"({"kind": "effect", "length": 0.2, "layers": [{"wave": "sine", "freq": 440, "length": 0.1}]})";

// The arguments are spliced in as raw JSON text. `extra` lands after the tracks array, so it must
// bring its own leading comma, and `bar` needs 4 * 2 = 8 tokens to be valid.
std::string Music(const std::string& extra, const std::string& bar = "x . . . x . . .",
                  const std::string& mode = "pad") {
    return R"({"kind": "music", "tempo": 120, "bars": 1, "beats_per_bar": 4, "steps_per_beat": 2,
               "progression": ["Am"], "instruments": {"pad": {"layers": [{"wave": "saw"}]}},
               "tracks": [{"instrument": "pad", "mode": ")" +
           mode + R"(", "bars": [")" + bar + "\"]}]" + extra + "}";
}

TEST(pipeline_sound_Recipe, RejectsBadRecipesNamingTheField) {
    struct Case {
        std::string json;
        const char* message; // part of the error, so the author knows where to look
    };
    // Some cases have more than one fault, so they also pin which is reported first: the misspelt
    // length comes with an empty layers array, and the X7 recipe has no tempo, instruments or
    // tracks. In the fades case 0.15 + 0.1 exceeds the 0.2 length; in the steps case the second
    // entry goes back from 0.1 to 0.05.
    const Case cases[] = {
        {"{\"kind\": \"effect\",", "not valid JSON"},
        {R"({"kind": "jingle"})", "recipe.kind"},
        {R"({"kind": "effect", "lenght": 0.2, "layers": []})", "unknown key 'lenght'"},
        {R"({"kind": "effect", "length": 0.2, "layers": [{"wave": "sqare"}]})", "layers[0].wave"},
        {R"({"kind": "effect", "length": 0.2, "layers": [{"freq": -5}]})", "layers[0].freq"},
        {R"({"kind": "effect", "length": 0.2, "layers": [{"wave": "square", "fm": {}}]})", "FM needs a sine"},
        {R"({"kind": "effect", "length": 0.2, "layers": [{"steps": [[0.1, 0], [0.05, 2]]}]})", "steps[1]"},
        {R"({"kind": "effect", "length": 0.2, "fade_in": 0.15, "fade_out": 0.1, "layers": [{}]})", "fades"},
        {R"({"kind": "effect", "length": 0.2, "layers": []})", "non-empty array of layers"},
        {R"({"kind": "effect", "peak_db": -0.5, "length": 0.2, "layers": [{}]})", "recipe.peak_db"},
        {R"({"kind": "effect", "length": 0.2, "layers": [{"env": {"s": 2}}]})", "layers[0].env.s"},
        {Music("", "x . . . x . ."), "has 7 steps, a bar has 8"},
        {Music("", "x . . . y . . ."), "token 'y'"},
        {Music("", "- . . . x . . ."), "cannot start with '-'"},
        {Music("", "0 . 2 . 4x . . .", "chord"), "token '4x'"},
        {Music(R"(, "key": "H2")"), "recipe.key"},
        {Music(R"(, "scale": "phrygian")"), "unknown scale"},
        {R"({"kind": "music", "progression": ["Am", "X7"]})", "not a chord symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParseSoundRecipe("bad", c.json);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A tempo at which the loop is not a whole number of samples could never loop on the beat.
    std::string fractional = Music("");
    // The 12 is the length of the text searched for, which must match the spelling in Music()
    // exactly. Four beats at 97 bpm take 4 * 60 / 97 * 44100, about 109113.4 samples; at 120 bpm
    // they take 88200.
    fractional.replace(fractional.find("\"tempo\": 120"), 12, "\"tempo\": 97");
    EXPECT_THROW(ParseSoundRecipe("bad", fractional), RecipeError);
    // The unchanged recipes must pass, or the refusals above could come from the shared base and
    // not from the one change.
    EXPECT_NO_THROW(ParseSoundRecipe("good", Music("")));
    EXPECT_NO_THROW(ParseSoundRecipe("good", kEffect));
}

TEST(pipeline_sound_Recipe, ASilentRecipeIsAnErrorNotAnEmptyFile) {
    // Zero gain is valid to the parser, so this call stays outside the EXPECT_THROW: the error
    // must come from rendering.
    SoundRecipe r =
        ParseSoundRecipe("quiet", R"({"kind": "effect", "length": 0.2, "layers": [{"gain": 0}]})");
    EXPECT_THROW(RenderSound(r), RecipeError);
}

// One long pad chord in the last bar, nothing at the start: its release runs past the loop end.
SoundRecipe ReleasingPad(bool wrap) {
    // A beat lasts 0.5 s, so the loop is 4 s long. The chord starts on the seventh beat, at 3 s,
    // and "-" holds it to the loop end, which leaves the whole 2 s release and the echoes beyond
    // it.
    SoundRecipe r = ParseSoundRecipe("tail", R"({
        "kind": "music", "tempo": 120, "bars": 2, "beats_per_bar": 4, "steps_per_beat": 1,
        "progression": ["Am"],
        "instruments": {"pad": {"layers": [{"wave": "sine", "env": {"a": 0.01, "d": 0.1, "s": 0.8, "r": 2.0}}]}},
        "tracks": [{"instrument": "pad", "mode": "pad", "bars": [". . . .", ". . x -"]}],
        "echo": {"time": 0.25, "feedback": 0.4, "mix": 0.5}})");
    // Set on the parsed recipe so that the two renders differ in this flag alone.
    r.music->wrapTail = wrap;
    return r;
}

TEST(pipeline_sound_Render, MusicLoopFoldsItsTailOntoTheStart) {
    WavData folded = RenderSound(ReleasingPad(true));
    WavData cut = RenderSound(ReleasingPad(false));
    ASSERT_EQ(folded.frames(), 8u * 22050u); // 8 beats at 120 bpm, exactly
    ASSERT_EQ(cut.frames(), folded.frames());
    SoundStats foldedStats = AnalyseSound(folded);
    SoundStats cutStats = AnalyseSound(cut);
    EXPECT_TRUE(IsSeamless(foldedStats)) << foldedStats.seamStep << " vs " << foldedStats.seamNeighbourStep;
    // Without the fold, the release stops dead at the loop point and the start is silent: a click.
    EXPECT_FALSE(IsSeamless(cutStats)) << cutStats.seamStep << " vs " << cutStats.seamNeighbourStep;
    // The folded tail is really there: the first beat is not silent.
    int early = 0;
    // Covers 44100 interleaved samples, one beat in stereo. The first bar holds only rests, so
    // whatever sounds here was carried over from the end.
    for (size_t i = 0; i < 22050 * 2; ++i)
        early = std::max(early, std::abs(static_cast<int>(folded.samples[i])));
    EXPECT_GT(early, 1000);
}

TEST(pipeline_sound_Render, SameRecipeSameBytes) {
    // Noise and a five-voice unison are used because the last check needs a sound that depends on
    // the seed.
    const char* noisy = R"({"kind": "effect", "seed": 5, "length": 0.3,
        "layers": [{"wave": "noise", "length": 0.2}, {"wave": "saw", "unison": {"voices": 5}, "length": 0.2}]})";
    SoundRecipe r = ParseSoundRecipe("noisy", noisy);
    // Renders the same recipe object twice, so any state left over from the first call would show
    // up as a difference.
    EXPECT_EQ(EncodeWav(RenderSound(r)), EncodeWav(RenderSound(r)));
    SoundRecipe other = r;
    other.seed = 6;
    // A renderer that ignored the seed would still pass the equality above; this check shows that
    // the seed reaches the samples.
    EXPECT_NE(RenderSound(r).samples, RenderSound(other).samples);
}

} // namespace
} // namespace tavrine
