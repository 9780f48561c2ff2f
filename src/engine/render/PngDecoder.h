#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tavrine {

// Pixels of an image file as rows of R, G, B, A bytes. Atlas pages are the largest files the
// game reads and the first frame waits for them, so 8-bit PNGs (the only kind the content
// pipeline writes) are inflated in one pass and unfiltered in place; anything else goes
// through SDL_image.
class PngDecoder {
public:
    struct Pixels {
        std::unique_ptr<uint8_t[]> data;
        int width = 0, height = 0;
        size_t stride = 0; // bytes from one row to the next
        size_t offset = 0; // bytes before the first pixel of each row
        const uint8_t* Row(int y) const { return data.get() + static_cast<size_t>(y) * stride + offset; }
        explicit operator bool() const { return data != nullptr; }
    };

    // The pixels of an image file; empty (with the reason in `error`) when it cannot be read.
    static Pixels Load(const std::string& file, std::string& error);
};

} // namespace tavrine
