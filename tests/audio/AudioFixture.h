#pragma once

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/FrameDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavrine::test {

// Writes a 16-bit mono WAV tone of `seconds` at 44.1 kHz.
inline void WriteTone(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 44100, frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + frames * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, frames * 2);
    o.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

// A resource folder of its own with a few clips: long ones to stay playing through a test,
// "short" for effects. The machine's dummy audio driver plays them in real time.
class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Never the machine's speakers: the dummy driver mixes and discards, unless a run picks a driver.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        sRoot = std::filesystem::temp_directory_path() / ("tavrine_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(sRoot / "Sounds");
        WriteTone(sRoot / "Sounds" / "BGM1.wav", 20);
        WriteTone(sRoot / "Sounds" / "BGM2.wav", 20);
        WriteTone(sRoot / "Sounds" / "hit.wav", 20);
        WriteTone(sRoot / "Sounds" / "coin.wav", 5);
        WriteTone(sRoot / "Sounds" / "explosion.wav", 5);
        std::ofstream(sRoot / "Sounds" / "broken.wav") << "not a sound";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(sRoot); }

    void SetUp() override {
        ResetWorld();
        mOldRoot = Resources::root();
        Resources::SetRoot(sRoot);
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level != LogLevel::Info) mLog.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        Resources::SetRoot(mOldRoot);
        ResetWorld();
    }

    int LogCount(std::string_view part) const {
        int n = 0;
        for (const auto& m : mLog)
            if (m.find(part) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> mLog;
    std::filesystem::path mOldRoot;
    static inline std::filesystem::path sRoot;
};

} // namespace tavrine::test
