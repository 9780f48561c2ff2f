#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/SpriteBaker.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace tavrine {

namespace {
// By path, plain and grey apart; string_view lookups allocate nothing on the per-frame path.
template <class V> using ByPath = std::map<std::string, V, std::less<>>;

struct Pixels {
    SDL_Surface* surface = nullptr;
    float scale = 0;
};

struct Store {
    std::array<ByPath<Pixels>, 2> surfaces;
    std::map<SDL_Renderer*, std::array<ByPath<TextureCache::Entry>, 2>> textures;
    std::set<std::string> reported;
};

Store& S() {
    static Store sStore;
    return sStore;
}

// The image at the screen's pixel scale (never above its own size), area-filtered.
SDL_Surface* LoadSurface(const std::string& path, float scale) {
    auto file = Resources::Find(path);
    std::string error;
    PngDecoder::Pixels px;
    if (file) px = PngDecoder::Load(file->string(), error);
    if (!px) {
        if (S().reported.insert(path).second)
            Log::Error("Image " + path + " is missing or unreadable" + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    const int w = std::max(1, static_cast<int>(std::lround(px.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(px.height * scale)));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s)
        SpriteBaker::Resample(SpriteBaker::View::Rgba(px.data.get() + px.offset, px.stride),
                              {0, 0, px.width, px.height}, s, {0, 0, w, h});
    return s;
}

void Forget(std::string_view path) {
    auto& s = S();
    for (auto& map : s.surfaces)
        if (auto it = map.find(path); it != map.end()) {
            if (it->second.surface) SDL_FreeSurface(it->second.surface);
            map.erase(it);
        }
    for (auto& [renderer, maps] : s.textures)
        for (auto& map : maps)
            if (auto it = map.find(path); it != map.end()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                map.erase(it);
            }
}

float CurrentScale() { return AtlasPages::QuantiseScale(UISpace::pixelsPerUnit()); }
} // namespace

SDL_Surface* TextureCache::MakeGrey(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    SpriteBaker::Tint(grey, true, {255, 255, 255, 255});
    SDL_UnlockSurface(grey);
    return grey;
}

SDL_Surface* TextureCache::Surface(std::string_view path, bool grey) {
    const float scale = CurrentScale();
    auto& surfaces = S().surfaces[grey ? 1 : 0];
    auto it = surfaces.find(path);
    if (it != surfaces.end() && it->second.scale == scale) return it->second.surface;
    if (it != surfaces.end()) {
        Forget(path); // made for another screen size
        return Surface(path, grey);
    }
    SDL_Surface* s = grey ? MakeGrey(Surface(path, false)) : LoadSurface(std::string(path), scale);
    surfaces.emplace(std::string(path), Pixels{s, scale}); // a missing image stays missing: no retry every frame
    return s;
}

const TextureCache::Entry* TextureCache::Get(SDL_Renderer* renderer, std::string_view path, bool grey) {
    if (!renderer) return nullptr;
    const float scale = CurrentScale();
    auto& map = S().textures[renderer][grey ? 1 : 0];
    if (auto it = map.find(path); it != map.end()) {
        if (it->second.scale == scale) return it->second.texture ? &it->second : nullptr;
        Forget(path);
    }
    Entry e;
    e.scale = scale;
    if (SDL_Surface* s = Surface(path, grey)) {
        e.texture = SDL_CreateTextureFromSurface(renderer, s);
        if (e.texture) {
            e.width = s->w;
            e.height = s->h;
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        } else {
            Log::Error("Couldn't make a texture of " + std::string(path) + ": " + SDL_GetError());
        }
    }
    auto& slot = S().textures[renderer][grey ? 1 : 0][std::string(path)] = e;
    return slot.texture ? &slot : nullptr;
}

void TextureCache::ReleaseRenderer(SDL_Renderer* renderer) {
    SpriteDrawCache::ReleaseRenderer(renderer);
    AtlasPages::ReleaseRenderer(renderer);
    auto& all = S().textures;
    auto it = all.find(renderer);
    if (it == all.end()) return;
    for (auto& map : it->second)
        for (auto& [key, e] : map)
            if (e.texture) SDL_DestroyTexture(e.texture);
    all.erase(it);
}

void TextureCache::Clear() {
    auto& s = S();
    SpriteDrawCache::Clear();
    AtlasPages::Clear();
    while (!s.textures.empty())
        ReleaseRenderer(s.textures.begin()->first);
    for (auto& map : s.surfaces) {
        for (auto& [key, p] : map)
            if (p.surface) SDL_FreeSurface(p.surface);
        map.clear();
    }
    s.reported.clear();
}

} // namespace tavrine
