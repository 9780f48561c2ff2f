#include "engine/render/FontCache.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <list>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace tavrine {

namespace {
constexpr int kCollectionFace = 2; // Simplified Chinese in the Noto CJK collections

struct Face {
    std::string path;
    int size = 0;
    int outline = 0;
    TTF_Font* font = nullptr;
};
using FaceKey = std::tuple<std::string, int, int>; // path, size, outline

struct Fonts {
    // A run that never reaches Clear (a test, an early exit) still closes its faces.
    ~Fonts() {
        for (const Face& face : recent)
            TTF_CloseFont(face.font);
    }
    std::list<Face> recent; // most recently used first
    std::map<FaceKey, std::list<Face>::iterator, std::less<>> byKey;
    std::set<std::string, std::less<>> missing;
    bool startedLibrary = false;
};
Fonts& F() {
    static Fonts sFonts;
    return sFonts;
}

TTF_Font* WithOutline(TTF_Font* font, int outline) {
    // Changing the outline drops the face's rendered glyphs, so only change it when it differs.
    if (TTF_GetFontOutline(font) != outline) TTF_SetFontOutline(font, outline);
    return font;
}

// When the font already has all its faces open: the one used longest ago switched to the size
// and outline of `key`, now the most recent. None when there is room for another face.
TTF_Font* Resize(Fonts& fonts, const FaceKey& key) {
    const auto& [path, size, outline] = key;
    size_t open = 0;
    auto oldest = fonts.recent.end();
    for (auto it = fonts.recent.begin(); it != fonts.recent.end(); ++it)
        if (it->path == path) ++open, oldest = it;
    if (open < FontCache::kFacesPerFont || oldest == fonts.recent.end()) return nullptr;
    if (TTF_SetFontSize(oldest->font, size) != 0) {
        Log::Error("Font " + path + " couldn't switch to size " + std::to_string(size) + ": " +
                   TTF_GetError());
        return nullptr;
    }
    fonts.byKey.erase(FaceKey{oldest->path, oldest->size, oldest->outline});
    oldest->size = size;
    oldest->outline = outline;
    fonts.recent.splice(fonts.recent.begin(), fonts.recent, oldest);
    fonts.byKey.emplace(key, fonts.recent.begin());
    return WithOutline(oldest->font, outline);
}
} // namespace

TTF_Font* FontCache::Get(std::string_view path, int pixelSize, int outline) {
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 512) pixelSize = 512;
    if (outline < 0) outline = 0;
    auto& fonts = F();
    FaceKey key{std::string(path), pixelSize, outline};
    if (auto it = fonts.byKey.find(key); it != fonts.byKey.end()) {
        fonts.recent.splice(fonts.recent.begin(), fonts.recent, it->second);
        return it->second->font;
    }
    if (fonts.missing.count(path)) return nullptr;
    if (TTF_Font* font = Resize(fonts, key)) return font;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("The font library couldn't start: ") + TTF_GetError());
            fonts.missing.insert(std::get<0>(key));
            return nullptr;
        }
        fonts.startedLibrary = true;
    }
    auto file = Resources::Find(path);
    TTF_Font* font = nullptr;
    if (file) {
        const std::string f = file->string();
        const bool collection = f.size() > 4 && f.compare(f.size() - 4, 4, ".ttc") == 0;
        // Opened from the path, not from one copy of the file shared by its faces: SDL_ttf hands
        // the rasteriser a read callback even over memory, so each face still copies the tables
        // it loads (about 2.4 MB here either way), and a shared copy only adds the whole file,
        // 19-20 MB per collection, for the life of the cache.
        font = TTF_OpenFontIndex(f.c_str(), pixelSize, collection ? kCollectionFace : 0);
    }
    if (!font) {
        Log::Error("Font " + std::string(path) + " is missing or unreadable");
        fonts.missing.insert(std::get<0>(key));
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.recent.push_front(Face{std::get<0>(key), pixelSize, outline, font});
    fonts.byKey.emplace(std::move(key), fonts.recent.begin());
    return WithOutline(font, outline);
}

size_t FontCache::openCount() {
    return F().recent.size();
}

void FontCache::Clear() {
    auto& fonts = F();
    for (const Face& face : fonts.recent)
        TTF_CloseFont(face.font);
    fonts.recent.clear();
    fonts.byKey.clear();
    fonts.missing.clear();
    if (fonts.startedLibrary && TTF_WasInit()) TTF_Quit();
    fonts.startedLibrary = false;
}

} // namespace tavrine
