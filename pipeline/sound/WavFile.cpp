/*
 * Converts between 16-bit PCM samples and RIFF/WAVE bytes, in memory and on disk. Encoding appends
 * a fixed 44-byte header and the samples to a byte vector. Decoding walks the chunks by offset and
 * needs the format before the data. The byte helpers do no bounds checks, so the decoder must
 * prove that the bytes exist before it reads them.
 */
#include "WavFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tavrine {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Least significant byte first, as RIFF requires whatever the host's byte order: 0x01020304 is
    // stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool TagIs(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return std::memcmp(&b[at], tag, 4) == 0;
}

// Lets the decoder fail in one return statement; a null `error` just drops the reason.
std::optional<WavData> Reject(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

} // namespace

std::vector<uint8_t> EncodeWav(const WavData& wav) {
    const uint32_t dataBytes = static_cast<uint32_t>(wav.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. 100 mono samples give 200 data bytes, a size of 236 and a file
    // of 244.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<uint16_t>(wav.channels));
    Put32(out, static_cast<uint32_t>(wav.sampleRate));
    Put32(out, static_cast<uint32_t>(wav.sampleRate * wav.channels * 2));
    Put16(out, static_cast<uint16_t>(wav.channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : wav.samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::optional<WavData> DecodeWav(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        return Reject(error, "not a RIFF/WAVE file");
    }
    // The 64-bit 8 keeps a size near 4 GiB from wrapping round to a small sum. Bytes beyond the
    // RIFF size are tolerated.
    if (Get32(bytes, 4) + 8ull > bytes.size())
        return Reject(error, "RIFF size runs past the end of the file");
    WavData wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot
        // underflow, whereas body + size could overflow where size_t is 32 bits.
        if (size > bytes.size() - body) return Reject(error, "a chunk runs past the end of the file");
        if (TagIs(bytes, at, "fmt ")) {
            if (size < 16) return Reject(error, "format chunk too short");
            if (Get16(bytes, body) != 1) return Reject(error, "not PCM");
            wav.channels = Get16(bytes, body + 2);
            wav.sampleRate = static_cast<int>(Get32(bytes, body + 4));
            const uint16_t align = Get16(bytes, body + 12);
            const uint16_t bits = Get16(bytes, body + 14);
            if (bits != 16) return Reject(error, "not 16-bit");
            if (wav.channels < 1 || wav.channels > 2) return Reject(error, "neither mono nor stereo");
            // Both fields are derived from the others, so a mismatch means a damaged header: 44100
            // Hz stereo needs an align of 4 and a byte rate of 176400.
            if (align != wav.channels * 2 ||
                Get32(bytes, body + 8) != static_cast<uint32_t>(wav.sampleRate) * align) {
                return Reject(error, "block align or byte rate does not match the format");
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) return Reject(error, "data before the format chunk");
            // A stereo frame is 4 bytes, so 10 bytes are refused there but make 5 mono samples. An
            // empty data chunk passes and gives no samples.
            if (size % (wav.channels * 2) != 0) return Reject(error, "data is not a whole number of frames");
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<int16_t>(Get16(bytes, body + 2 * i));
            }
            return wav;
        }
        // Other chunks are skipped here. A 5-byte chunk advances by 6 past its header; without the
        // pad byte the next tag would be read one byte early.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return Reject(error, haveFormat ? "no data chunk" : "no format chunk");
}

bool WriteWavFile(const std::string& path, const WavData& wav, std::string* error) {
    const std::vector<uint8_t> bytes = EncodeWav(wav);
    // Written beside the target and renamed, so a failed build never leaves half a file the game would load.
    const std::string temp = path + ".part";
    {
        // The inner block destroys the stream before the rename, so buffered bytes are flushed and
        // the file is closed by then.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()))) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        if (error) *error = "cannot move " + temp + " to " + path;
        return false;
    }
    return true;
}

std::optional<WavData> ReadWavFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Reject(error, "cannot be read");
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeWav(bytes, error);
}

} // namespace tavrine
