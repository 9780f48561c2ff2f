#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrine {

// Open font faces by resource path, pixel size and outline width. Each face of the CJK collections
// holds a few megabytes of tables and takes milliseconds to open, so each font file keeps at most
// kFacesPerFont faces open: a size and outline that none of them has takes over the one of that
// file used longest ago, switched (cheap) rather than a new face opened. An outlined text and its
// fill are two faces: switching a face's outline or size drops the glyphs it has rendered, and
// an outlined label rendered on one switching face cost a millisecond where its glyphs kept cost
// a twentieth of that. Collections (.ttc) open their Simplified Chinese face, which also covers
// Latin. Main thread only.
class FontCache {
public:
    static constexpr const char* kRegular = "Fonts/NotoSansCJK-Regular";
    static constexpr const char* kBold = "Fonts/NotoSansCJK-Bold";
    // Enough for the sizes one screen uses at once, each outlined and plain; best fit tries more
    // and reuses these.
    static constexpr size_t kFacesPerFont = 8;

    // The face of a font at a pixel size with its outline set to `outline`. Use it at once: the
    // next Get may switch its outline or its size. None (logged once per path) when the font is
    // missing.
    static TTF_Font* Get(std::string_view path, int pixelSize, int outline = 0);
    // How many faces are open.
    static size_t openCount();
    // Closes every face and the font library; the next Get opens them again.
    static void Clear();
};

} // namespace tavrine
