#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrine {

// 16-bit PCM audio, interleaved.
struct WavData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

std::vector<uint8_t> EncodeWav(const WavData& wav);
// Reads a canonical or chunked RIFF/WAVE file of 16-bit PCM; none with the reason in `error` otherwise.
std::optional<WavData> DecodeWav(const std::vector<uint8_t>& bytes, std::string* error);

bool WriteWavFile(const std::string& path, const WavData& wav, std::string* error);
std::optional<WavData> ReadWavFile(const std::string& path, std::string* error);

} // namespace tavrine
