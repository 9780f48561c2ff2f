/*
 * Builds atlases from JSON text and keeps the loaded ones in a single cache keyed by path. Load
 * asks the cache first, then reads the text and hands it to FromText, which fills the page list
 * before the sprites because their page numbers are checked against it. Each sprite points back at
 * its atlas without owning it, so a sprite is usable only while some shared_ptr still holds that
 * atlas.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace tavrine {

// Falls back to a static empty string, so the returned reference is valid even with no atlas or a
// page out of range.
const std::string& Sprite::pagePath() const {
    static const std::string kNone;
    if (!atlas || page < 0 || page >= static_cast<int>(atlas->pagePaths().size())) return kNone;
    return atlas->pagePaths()[page];
}

namespace {
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> sCache;
    return sCache;
}

// Leaves out untouched on failure. A fractional number passes and is cut towards zero: 3.7 gives
// 3.
bool IntField(const nlohmann::json& j, const char* key, int& out) {
    if (!j.contains(key) || !j[key].is_number()) return false;
    out = j[key].get<int>();
    return true;
}
} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromText(std::string_view text, std::string path) {
    using Json = nlohmann::json;
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("pages") || !j["pages"].is_array() ||
        !j.contains("sprites") || !j["sprites"].is_object()) {
        Log::Error("Atlas " + path + " is not a valid atlas description");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mPath = path;
    // Keeps the path up to its last slash, or nothing without one: for ui/icons, page a.png
    // becomes ui/a.png.
    std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    for (const auto& p : j["pages"]) {
        // Sprites refer to pages by position, so dropping one would shift those after it; the
        // whole atlas is refused instead.
        if (!p.is_string()) {
            Log::Error("Atlas " + path + ": a page name must be text");
            return nullptr;
        }
        atlas->mPages.push_back(folder + p.get<std::string>());
    }
    for (const auto& [name, s] : j["sprites"].items()) {
        Sprite sp;
        sp.name = name;
        sp.atlas = atlas.get();
        bool ok = s.is_object() && IntField(s, "x", sp.rect.x) && IntField(s, "y", sp.rect.y) &&
                  IntField(s, "w", sp.rect.w) && IntField(s, "h", sp.rect.h) && sp.rect.x >= 0 &&
                  sp.rect.y >= 0 && sp.rect.w > 0 && sp.rect.h > 0;
        if (ok && s.contains("page"))
            ok = IntField(s, "page", sp.page) && sp.page >= 0 &&
                 sp.page < static_cast<int>(atlas->mPages.size());
        // A malformed pivot or border does not reject the sprite; the default stays.
        if (ok && s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2 &&
            s["pivot"][0].is_number() && s["pivot"][1].is_number())
            sp.pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
        if (ok && s.contains("border") && s["border"].is_array() && s["border"].size() == 4)
            for (int i = 0; i < 4; ++i)
                sp.border[i] = s["border"][i].is_number() ? s["border"][i].get<float>() : 0;
        if (!ok) {
            Log::Error("Atlas " + path + ": sprite " + name + " has a bad rectangle or page; skipped");
            continue;
        }
        atlas->mSprites.emplace(name, std::move(sp));
    }
    // Numbered once the map is full, so indices follow name order, without gaps for skipped
    // sprites.
    int index = 0;
    for (auto& [name, sp] : atlas->mSprites)
        sp.index = index++;
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = Resources::LoadText(std::string(path) + ".json");
    if (!text) {
        Log::Error("Atlas " + std::string(path) + " is missing");
        return nullptr;
    }
    auto atlas = FromText(*text, std::string(path));
    // Failures are not cached, so the next call tries again.
    if (atlas) cache.emplace(std::string(path), atlas);
    return atlas;
}

void SpriteAtlas::ClearCache() {
    Cache().clear();
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = mSprites.find(name);
    return it == mSprites.end() ? nullptr : &it->second;
}

} // namespace tavrine
