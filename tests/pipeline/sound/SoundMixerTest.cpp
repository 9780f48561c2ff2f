// The built files open in the mixer the game plays them through, whole.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <string>

#include "WavFile.h"

namespace tavrine {
namespace {

namespace fs = std::filesystem;

TEST(pipeline_sound_Mixer, EveryBuiltSoundLoadsAsAClipAndTheLoopsAsMusic) {
    // No sound card on a build machine; the dummy driver still converts and mixes.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    const fs::path dir = fs::path(TAVRINE_TEST_ASSETS) / "Sounds";
    int count = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".wav") continue;
        ++count;
        const std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        std::string error;
        std::optional<WavData> wav = ReadWavFile(e.path().string(), &error);
        ASSERT_TRUE(wav) << error;
        Mix_Chunk* chunk = Mix_LoadWAV(e.path().string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // The device runs at the file's rate in stereo, so every frame arrives as 4 bytes: nothing lost.
        EXPECT_EQ(chunk->alen, wav->frames() * 4);
        Mix_FreeChunk(chunk);
        if (name.rfind("BGM", 0) == 0) {
            Mix_Music* music = Mix_LoadMUS(e.path().string().c_str());
            EXPECT_NE(music, nullptr) << Mix_GetError();
            if (music) Mix_FreeMusic(music);
        }
    }
    EXPECT_GT(count, 0) << "no sounds built in " << dir;
    Mix_CloseAudio();
    SDL_Quit();
}

} // namespace
} // namespace tavrine
