#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrine {

// A rasterised sprite ready for packing: tightly packed RGBA8 rows.
struct SpriteImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::array<int, 4> border{0, 0, 0, 0}; // left, bottom, right, top
    std::array<float, 2> pivot{0.5f, 0.5f};
};

// Where a sprite landed: page index and its pixel rectangle (top-left origin), padding excluded.
struct SpritePlacement {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::array<int, 4> border{0, 0, 0, 0};
    std::array<float, 2> pivot{0.5f, 0.5f};
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct AtlasOptions {
    int maxSize = 4096;
    // Pixels of each sprite's own edge repeated around it, so bilinear sampling at the edge never
    // reads a neighbour. Two sprites' pixels are therefore at least 2 * padding apart.
    int padding = 2;
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<SpritePlacement> sprites; // sorted by name
};

class AtlasPacker {
public:
    // Packs every image; the result depends only on the images (not on their order). Fails (returns
    // false with a reason) when a sprite alone does not fit on a page or names repeat.
    static bool Pack(std::vector<SpriteImage> images, const AtlasOptions& options, Atlas& atlas,
                     std::string& error);

    // Page file names for an atlas called name: "name.png" for one page, "name_0.png"... for several.
    static std::vector<std::string> PageFileNames(const std::string& name, size_t pageCount);

    // The sprite map: {"pages": [...], "sprites": {name: {page, x, y, w, h, pivot, border}}}.
    static std::string ToJson(const Atlas& atlas, const std::string& name);

    // Writes the pages and name.json into dir, removing stale pages of an earlier, larger atlas.
    static bool Write(const Atlas& atlas, const std::string& dir, const std::string& name,
                      std::string& error);

    static std::vector<uint8_t> EncodePng(const AtlasPage& page);
};

} // namespace tavrine
