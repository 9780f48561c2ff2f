#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <SDL_image.h>

#include <array>
#include <map>
#include <set>

namespace tavrine {

namespace {
// By path, plain and grey apart; string_view lookups allocate nothing on the per-frame path.
template <class V> using ByPath = std::map<std::string, V, std::less<>>;

struct Store {
    // The pixels are freed even when Clear was never reached. Textures are not touched: each went
    // with its renderer.
    ~Store() {
        for (auto& map : surfaces)
            for (auto& [key, surface] : map)
                if (surface) SDL_FreeSurface(surface);
    }
    std::array<ByPath<SDL_Surface*>, 2> surfaces;
    std::map<SDL_Renderer*, std::array<ByPath<TextureCache::Entry>, 2>> textures;
    std::set<std::string> reported;
};

Store& S() {
    static Store sStore;
    return sStore;
}

SDL_Surface* LoadSurface(const std::string& path) {
    auto file = Resources::Find(path);
    SDL_Surface* raw = file ? IMG_Load(file->string().c_str()) : nullptr;
    if (!raw) {
        if (S().reported.insert(path).second)
            Log::Error("Image " + path + " is missing or unreadable" +
                       (file ? std::string(": ") + IMG_GetError() : ""));
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}
} // namespace

SDL_Surface* TextureCache::MakeGrey(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(grey->pixels) + y * grey->pitch);
        for (int x = 0; x < grey->w; ++x) {
            uint32_t p = row[x];
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            uint32_t l = (r * 77 + g * 150 + b * 29) >> 8; // Rec. 601 luma
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(grey);
    return grey;
}

SDL_Surface* TextureCache::Surface(std::string_view path, bool grey) {
    auto& surfaces = S().surfaces[grey ? 1 : 0];
    if (auto it = surfaces.find(path); it != surfaces.end()) return it->second;
    SDL_Surface* s = grey ? MakeGrey(Surface(path, false)) : LoadSurface(std::string(path));
    surfaces.emplace(std::string(path), s); // a missing image stays missing: no retry every frame
    return s;
}

const TextureCache::Entry* TextureCache::Get(SDL_Renderer* renderer, std::string_view path, bool grey) {
    if (!renderer) return nullptr;
    auto& map = S().textures[renderer][grey ? 1 : 0];
    if (auto it = map.find(path); it != map.end()) return it->second.texture ? &it->second : nullptr;
    Entry e;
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
    auto& slot = map[std::string(path)] = e;
    return slot.texture ? &slot : nullptr;
}

void TextureCache::ReleaseRenderer(SDL_Renderer* renderer) {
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
    while (!s.textures.empty())
        ReleaseRenderer(s.textures.begin()->first);
    for (auto& map : s.surfaces) {
        for (auto& [key, surface] : map)
            if (surface) SDL_FreeSurface(surface);
        map.clear();
    }
    s.reported.clear();
}

} // namespace tavrine
