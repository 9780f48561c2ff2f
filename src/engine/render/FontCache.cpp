#include "engine/render/FontCache.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <map>
#include <set>
#include <tuple>

namespace tavrine {

namespace {
constexpr int kCollectionFace = 2; // Simplified Chinese in the Noto CJK collections

struct Fonts {
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
    std::set<std::string> missing;
};
Fonts& F() {
    static Fonts sFonts;
    return sFonts;
}
} // namespace

TTF_Font* FontCache::Get(std::string_view path, int pixelSize, int outline) {
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 512) pixelSize = 512;
    auto key = std::make_tuple(std::string(path), pixelSize, outline);
    auto& fonts = F();
    if (auto it = fonts.open.find(key); it != fonts.open.end()) return it->second;
    if (fonts.missing.count(std::get<0>(key))) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("The font library couldn't start: ") + TTF_GetError());
        fonts.missing.insert(std::get<0>(key));
        return nullptr;
    }
    auto file = Resources::Find(path);
    TTF_Font* font = nullptr;
    if (file) {
        const std::string f = file->string();
        const bool collection = f.size() > 4 && f.compare(f.size() - 4, 4, ".ttc") == 0;
        font = TTF_OpenFontIndex(f.c_str(), pixelSize, collection ? kCollectionFace : 0);
    }
    if (!font) {
        Log::Error("Font " + std::string(path) + " is missing or unreadable");
        fonts.missing.insert(std::get<0>(key));
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts.open[key] = font;
    return font;
}

void FontCache::Clear() {
    for (auto& [key, font] : F().open)
        TTF_CloseFont(font);
    F().open.clear();
    F().missing.clear();
}

} // namespace tavrine
