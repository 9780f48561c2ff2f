// Every recipe of content/audio, rendered and measured as the game will hear it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SoundAnalysis.h"
#include "SoundRecipe.h"
#include "SoundRenderer.h"
#include "WavFile.h"

namespace tavrine {
namespace {

namespace fs = std::filesystem;

const fs::path kRecipes = fs::path(TAVRINE_SOURCE_DIR) / "content" / "audio";

// The sounds the game plays by name. The weapons' names are what their table rows refer to.
const char* const kNamedSounds[] = {
    "BGM1",      "BGM2",          "BGM3",        "BGM4",
    "hit",       "crash",         "flyaway",     "buff",
    "debuff",    "boss",          "coin",        "collect_coin",
    "explosion", "button_normal", "button_grey", "revive_count_down",
};

std::vector<fs::path> RecipeFiles() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(kRecipes)) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Rendered {
    SoundRecipe recipe;
    WavData wav;
    std::vector<uint8_t> bytes;
};

// Rendering every recipe takes a moment; the tests share one pass.
const std::map<std::string, Rendered>& AllRendered() {
    static const std::map<std::string, Rendered> all = [] {
        std::map<std::string, Rendered> out;
        for (const fs::path& file : RecipeFiles()) {
            Rendered r{LoadSoundRecipe(file.string()), {}, {}};
            r.bytes = EncodeWav(RenderSound(r.recipe));
            std::string error;
            std::optional<WavData> back = DecodeWav(r.bytes, &error);
            if (!back) throw std::runtime_error(file.string() + ": " + error);
            r.wav = *back;
            out.emplace(r.recipe.name, std::move(r));
        }
        return out;
    }();
    return all;
}

// Power-weighted mean frequency from the first difference: how bright a mix sounds, in one number.
double RmsFrequency(const WavData& wav) {
    double energy = 0.0, diffEnergy = 0.0, last = 0.0;
    for (size_t f = 0; f < wav.frames(); ++f) {
        double mono = 0.0;
        for (int c = 0; c < wav.channels; ++c)
            mono += wav.samples[f * wav.channels + c];
        if (f > 0) diffEnergy += (mono - last) * (mono - last);
        energy += mono * mono;
        last = mono;
    }
    constexpr double kPi = 3.14159265358979323846;
    return wav.sampleRate / (2.0 * kPi) * std::sqrt(diffEnergy / energy);
}

TEST(pipeline_sound_Content, EverySoundTheGameNamesHasARecipe) {
    for (const char* name : kNamedSounds) {
        EXPECT_TRUE(fs::exists(kRecipes / (std::string(name) + ".json"))) << name;
    }
}

TEST(pipeline_sound_Content, EveryRecipeRendersCleanly) {
    const int limit = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0)); // -1 dBFS
    ASSERT_FALSE(AllRendered().empty());
    for (const auto& [name, r] : AllRendered()) {
        SCOPED_TRACE(name);
        SoundStats st = AnalyseSound(r.wav);
        EXPECT_EQ(r.wav.sampleRate, 44100);
        EXPECT_LT(st.maxAbs, limit) << st.peakDb << " dBFS";
        EXPECT_LT(st.maxAbs, 32767); // nothing at full scale
        EXPECT_GT(st.rmsDb, -40.0);  // and nothing nearly silent
        if (r.recipe.effect) {
            EXPECT_EQ(r.wav.channels, 1);
            EXPECT_GE(st.seconds, 0.05);
            EXPECT_LE(st.seconds, 1.5);
            // Faded at both ends: no click when it starts, ends or (for the firing sound) loops.
            EXPECT_LE(st.firstAbs, 16);
            EXPECT_LE(st.lastAbs, 16);
        } else {
            ASSERT_TRUE(r.recipe.music);
            const MusicRecipe& m = *r.recipe.music;
            EXPECT_GE(st.seconds, 8.0);
            EXPECT_LE(st.seconds, 16.0);
            // A whole number of beats, to the sample: frames × tempo = beats × 60 × rate.
            const double beats = r.wav.frames() * m.tempo / (60.0 * r.wav.sampleRate);
            EXPECT_NEAR(beats, std::round(beats), 1e-9);
            EXPECT_EQ(std::lround(beats), m.bars * m.beatsPerBar);
            EXPECT_TRUE(IsSeamless(st))
                << "loop point steps " << st.seamStep << ", neighbours " << st.seamNeighbourStep;
        }
    }
}

TEST(pipeline_sound_Content, HitIsQuieterAndShorterThanTheOtherNamedEffects) {
    // It repeats for as long as the player holds a finger down, under everything else.
    const SoundStats hit = AnalyseSound(AllRendered().at("hit").wav);
    EXPECT_LE(hit.seconds, 0.15);
    for (const char* name : kNamedSounds) {
        const Rendered& r = AllRendered().at(name);
        if (r.recipe.name == "hit" || !r.recipe.effect) continue;
        EXPECT_LT(hit.rmsDb, AnalyseSound(r.wav).rmsDb) << name;
        EXPECT_LT(hit.peakDb, AnalyseSound(r.wav).peakDb) << name;
    }
}

TEST(pipeline_sound_Content, BattleLoopsAreFasterAndBrighterThanMainLoops) {
    const auto& all = AllRendered();
    for (const char* main : {"BGM1", "BGM2"}) {
        for (const char* battle : {"BGM3", "BGM4"}) {
            SCOPED_TRACE(std::string(main) + " vs " + battle);
            EXPECT_GT(all.at(battle).recipe.music->tempo, all.at(main).recipe.music->tempo);
            EXPECT_GT(RmsFrequency(all.at(battle).wav), 1.3 * RmsFrequency(all.at(main).wav));
        }
    }
}

TEST(pipeline_sound_Content, BuiltFilesAreTheRecipesRendered) {
    // The files the game loads are what this test measured, not a stale or half-written build.
    const fs::path dir = fs::path(TAVRINE_TEST_ASSETS) / "Sounds";
    for (const auto& [name, r] : AllRendered()) {
        SCOPED_TRACE(name);
        std::ifstream in(dir / (name + ".wav"), std::ios::binary);
        ASSERT_TRUE(in) << "missing: build the tavrine_sounds target";
        std::vector<uint8_t> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(built == r.bytes) << "stale: rebuild the tavrine_sounds target";
    }
}

TEST(pipeline_sound_Tool, ABadRecipeFailsTheBuildAndWritesNothing) {
    const fs::path tool = fs::path(TAVRINE_BINARY_DIR) / "pipeline" / "sound" / "tavrine-sound";
    const fs::path dir = fs::temp_directory_path() / ("tavrine_sound_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "broken.json")
        << R"({"kind": "effect", "length": 0.2, "layers": [{"wave": "sqare"}]})";
    std::ofstream(dir / "fine.json") << R"({"kind": "effect", "length": 0.2, "layers": [{"length": 0.1}]})";
    const std::string command = tool.string() + " --out " + (dir / "out").string() + " " +
                                (dir / "broken.json").string() + " " + (dir / "fine.json").string() + " 2>" +
                                (dir / "log.txt").string() + " >/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_FALSE(fs::exists(dir / "out" / "broken.wav"));
    EXPECT_TRUE(fs::exists(dir / "out" / "fine.wav")); // one bad recipe does not cost the others
    std::ifstream log(dir / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("broken.json: layers[0].wave: unknown wave 'sqare'"), std::string::npos) << text;
    fs::remove_all(dir);
}

} // namespace
} // namespace tavrine
