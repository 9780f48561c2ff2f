#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>

namespace tavrine {

// Opened fonts by resource path, pixel size and outline width. Collections (.ttc) open their
// Simplified Chinese face, which also covers Latin.
class FontCache {
public:
    static constexpr const char* kRegular = "Fonts/NotoSansCJK-Regular";
    static constexpr const char* kBold = "Fonts/NotoSansCJK-Bold";

    // None (logged once per path) when the font is missing.
    static TTF_Font* Get(std::string_view path, int pixelSize, int outline = 0);
    static void Clear();
};

} // namespace tavrine
