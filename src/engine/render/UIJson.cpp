/*
 * Parses the text form of a colour into floats from 0 to 1; the header's from_json for Color calls
 * it and throws when it returns false.
 */
#include "engine/render/UIJson.h"

namespace tavrine {

bool ParseHexColor(const std::string& text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    std::string hex = text.substr(1);
    // Doubles each digit, so "#f80" reads as "#ff8800".
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha keeps 255 when only six digits are given.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            // out is written only after the last digit, so a failed parse leaves it unchanged.
            if (d < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

} // namespace tavrine
