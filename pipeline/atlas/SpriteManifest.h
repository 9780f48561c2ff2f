#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrine {

// One sprite of the atlas as the art manifest describes it, after colour variants are expanded.
struct SpriteEntry {
    std::string name;
    std::string source; // SVG path relative to the manifest's folder
    int width = 0;      // raster size in pixels
    int height = 0;
    std::array<int, 4> border{0, 0, 0, 0}; // nine-slice insets in pixels: left, bottom, right, top
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::map<std::string, std::string> vars; // {{TOKEN}} -> text substituted into the source
};

// The art manifest (content/art/sprites.json). A sprite with "palette" expands into one entry per
// palette step, named "<name>_<step>", each with that step's colours as extra vars.
class SpriteManifest {
public:
    // Parses manifest text; on failure returns nothing and writes the reason to error.
    static std::optional<SpriteManifest> Parse(const std::string& text, std::string& error);
    static std::optional<SpriteManifest> Load(const std::string& path, std::string& error);

    const std::vector<SpriteEntry>& sprites() const { return mSprites; }
    const SpriteEntry* Find(const std::string& name) const;

    // Replaces every {{TOKEN}} of svg with vars[TOKEN]. A token without a value is an error, so a typo
    // in a template never turns into a black sprite.
    static std::optional<std::string>
    Expand(const std::string& svg, const std::map<std::string, std::string>& vars, std::string& error);

private:
    std::vector<SpriteEntry> mSprites;
};

} // namespace tavrine
