// tavrine-sound: renders sound recipes (content/audio/*.json) into 16-bit PCM WAV files.
//
//   tavrine-sound --out DIR recipe.json...   write DIR/<recipe name>.wav for each recipe
//   tavrine-sound --stats file.wav...        print length, peak and loop seam of existing files
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundAnalysis.h"
#include "SoundRecipe.h"
#include "SoundRenderer.h"
#include "WavFile.h"

namespace {

// `extra` is printed before the loop-point note, which appears when IsSeamless rejects the
// measured stats. The --out mode passes its gain text there; --stats leaves it empty.
void PrintStats(const std::string& name, const tavrine::WavData& wav, const std::string& extra = "") {
    tavrine::SoundStats st = tavrine::AnalyseSound(wav);
    std::printf("%-20s %s %7.3f s  peak %6.2f dBFS  rms %6.2f dBFS  seam %5d/%5d%s%s\n", name.c_str(),
                wav.channels == 2 ? "stereo" : "mono  ", st.seconds, st.peakDb, st.rmsDb, st.seamStep,
                st.seamNeighbourStep, extra.c_str(),
                tavrine::IsSeamless(st) ? "" : "  (click at the loop point)");
}

// Exit code 2 marks a wrong command line, while 1 means that some file or the output directory
// failed.
int Usage() {
    std::fprintf(stderr,
                 "usage: tavrine-sound --out DIR recipe.json...\n       tavrine-sound --stats file.wav...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Either mode needs its option and one operand at least; --out needs a third argument, which
    // is checked further down.
    if (args.size() < 2) return Usage();
    int failures = 0;
    if (args[0] == "--stats") {
        for (size_t i = 1; i < args.size(); ++i) {
            std::string error;
            std::optional<tavrine::WavData> wav = tavrine::ReadWavFile(args[i], &error);
            if (!wav) {
                // ReadWavFile's reasons do not name the file, so the path is put in front here.
                std::fprintf(stderr, "%s: %s\n", args[i].c_str(), error.c_str());
                ++failures;
                continue;
            }
            PrintStats(std::filesystem::path(args[i]).stem().string(), *wav);
        }
        return failures == 0 ? 0 : 1;
    }
    if (args[0] != "--out" || args.size() < 3) return Usage();
    const std::filesystem::path outDir = args[1];
    std::error_code ec;
    // An existing directory is not an error. The error_code overload reports failure through `ec`
    // instead of throwing.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "tavrine-sound: cannot create %s: %s\n", outDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (size_t i = 2; i < args.size(); ++i) {
        // The try sits inside the loop so that one bad recipe is counted and the remaining ones
        // are still rendered.
        try {
            tavrine::SoundRecipe recipe = tavrine::LoadSoundRecipe(args[i]);
            double gainDb = 0.0;
            tavrine::WavData wav = tavrine::RenderSound(recipe, &gainDb);
            std::string error;
            // The file is named after the recipe's own name, not its JSON file, so two recipes
            // with the same name target the same WAV.
            const std::string path = (outDir / (recipe.name + ".wav")).string();
            if (!tavrine::WriteWavFile(path, wav, &error)) {
                std::fprintf(stderr, "tavrine-sound: %s\n", error.c_str());
                ++failures;
                continue;
            }
            char gain[32];
            // The sign is always printed, so a boost of 3.5 reads +3.5 and a cut reads -3.5.
            std::snprintf(gain, sizeof gain, "  gain %+6.1f dB", gainDb);
            PrintStats(recipe.name, wav, gain);
        } catch (const tavrine::RecipeError& e) {
            std::fprintf(stderr, "tavrine-sound: %s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
