#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// An atlas read from "<path>.json" ({"pages": [...], "sprites": {name: {page, x, y, w, h, pivot,
// border}}}); the page images sit beside it. Sprites keep their addresses for the atlas's life.
class SpriteAtlas {
public:
    // Loads once per path; none (logged) when the file is missing or malformed.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
    // Reads an atlas from JSON text; `folder` is where its pages live ("SpriteAtlas").
    static std::shared_ptr<SpriteAtlas> FromText(std::string_view text, std::string path);
    static void ClearCache();

    const std::string& path() const { return mPath; }
    const Sprite* GetSprite(std::string_view name) const;
    const std::vector<std::string>& pagePaths() const { return mPages; }
    // Every sprite, by name.
    const std::map<std::string, Sprite, std::less<>>& sprites() const { return mSprites; }

private:
    std::string mPath;
    std::vector<std::string> mPages;
    std::map<std::string, Sprite, std::less<>> mSprites;
};

} // namespace tavrine
