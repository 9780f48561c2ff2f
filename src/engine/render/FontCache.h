#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrine {

// Open font faces by resource path and pixel size, one face shared by every text of that font and
// size: the outline width is a setting of the face, switched when a caller asks for another. Each
// open face holds its font file open, so at most kCapacity stay open and the least recently used
// closes first. Collections (.ttc) open their Simplified Chinese face, which also covers Latin.
// Main thread only.
class FontCache {
public:
    static constexpr const char* kRegular = "Fonts/NotoSansCJK-Regular";
    static constexpr const char* kBold = "Fonts/NotoSansCJK-Bold";
    // Ten levels of play ask for about 36 faces, most of them rarely: 32 keeps reopening rare.
    static constexpr size_t kCapacity = 32;

    // The face of a font at a pixel size with its outline set to `outline`. Use it at once: the
    // next Get may switch its outline, and faces not asked for in a while are closed. None (logged
    // once per path) when the font is missing.
    static TTF_Font* Get(std::string_view path, int pixelSize, int outline = 0);
    // How many faces are open.
    static size_t openCount();
    // Closes every face and the font library; the next Get opens them again.
    static void Clear();
};

} // namespace tavrine
