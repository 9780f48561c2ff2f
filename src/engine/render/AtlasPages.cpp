#include "engine/render/AtlasPages.h"

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteBaker.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace tavrine {

namespace {
// Pixels in memory and their texture on each renderer that drew them. A renderer that draws on
// the CPU keeps its own copy of a texture's pixels: for the first such renderer the pixels are
// put in its texture and `surface` reads them there, so a page is in memory once, not twice.
struct Pixmap {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* lender = nullptr; // whose texture holds the surface's pixels
    std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> textures;

    SDL_Texture* For(SDL_Renderer* r) {
        for (auto& [owner, t] : textures)
            if (owner == r) return t;
        SDL_Texture* t = surface && !lender && Software(r) ? Lend(r) : nullptr;
        if (!t && surface) t = SDL_CreateTextureFromSurface(r, surface);
        if (!t) {
            Log::Error(std::string("Couldn't make a sprite texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.emplace_back(r, t);
        return t;
    }
    void Release(SDL_Renderer* r) {
        for (auto it = textures.begin(); it != textures.end(); ++it)
            if (it->first == r) {
                if (r == lender) TakeBack();
                SDL_DestroyTexture(it->second);
                textures.erase(it);
                return;
            }
    }
    void Free() {
        for (auto& [owner, t] : textures)
            SDL_DestroyTexture(t);
        textures.clear();
        if (surface) SDL_FreeSurface(surface); // a lent surface frees only itself
        surface = nullptr;
        lender = nullptr;
    }

private:
    static bool Software(SDL_Renderer* r) {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // A streaming texture of the software renderer keeps its pixels where a lock finds them.
    SDL_Texture* Lend(SDL_Renderer* r) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           surface->w, surface->h);
        void* pixels = nullptr;
        int pitch = 0;
        if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0 || pitch < surface->w * 4) {
            if (t) SDL_DestroyTexture(t);
            return nullptr;
        }
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                        static_cast<const uint8_t*>(surface->pixels) +
                            static_cast<size_t>(y) * surface->pitch,
                        static_cast<size_t>(surface->w) * 4);
        SDL_UnlockTexture(t);
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, surface->w, surface->h, 32, pitch,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (view) {
            SDL_FreeSurface(surface);
            surface = view;
            lender = r;
        }
        return t;
    }
    // Before the lender's texture goes: the pixels back in memory of their own.
    void TakeBack() {
        SDL_Surface* own = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = own;
        lender = nullptr;
    }
};

struct Slot {
    SDL_Rect rect{0, 0, 0, 0}; // in the scaled page
    int uniform = -1;          // unknown until first drawn
    uint32_t pixel = 0;
    Pixmap grey; // the sprite alone with a one-pixel ring, grey
};

struct AtlasData {
    float scale = 0;
    std::vector<Pixmap> pages;
    std::vector<char> tried;
    std::vector<Slot> slots;

    void Free() {
        PixelTarget::FinishAll(); // copies from these pages may still be waiting to be written
        for (auto& p : pages)
            p.Free();
        for (auto& s : slots)
            s.grey.Free();
        pages.clear();
        tried.clear();
        slots.clear();
    }
};

// Pages being made on a worker thread while the game starts.
struct Prefetch {
    std::string path;
    std::shared_ptr<SpriteAtlas> atlas;
    AtlasData data;
    std::vector<std::string> errors;
    std::thread worker;
};

struct Store {
    // A prefetch still busy when the program ends is waited for: a running thread cannot be dropped.
    // The pixels are freed even when Clear was never reached; textures are not touched, each went
    // with its renderer.
    ~Store() {
        if (prefetch && prefetch->worker.joinable()) prefetch->worker.join();
        auto freePixels = [](AtlasData& d) {
            for (Pixmap& p : d.pages)
                if (p.surface) SDL_FreeSurface(p.surface), p.surface = nullptr;
            for (Slot& slot : d.slots)
                if (slot.grey.surface) SDL_FreeSurface(slot.grey.surface), slot.grey.surface = nullptr;
        };
        if (prefetch) freePixels(prefetch->data);
        for (auto& [path, d] : atlases)
            freePixels(d);
    }
    std::map<std::string, AtlasData, std::less<>> atlases;
    std::set<std::string> reported;
    std::unique_ptr<Prefetch> prefetch;
    // The atlas drawn from last: nearly every draw is from the same one.
    const SpriteAtlas* lastAtlas = nullptr;
    std::string lastPath;
    AtlasData* lastData = nullptr;
};
Store& S() {
    static Store sStore;
    return sStore;
}

void Report(const std::string& error) {
    if (!error.empty() && S().reported.insert(error).second) Log::Error(error);
}

uint32_t PixelOf(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<size_t>(y) * s->pitch)[x];
}

SDL_Rect Scaled(const SDL_Rect& r, float q) {
    if (q == 1) return r;
    return {static_cast<int>(std::floor(r.x * q)), static_cast<int>(std::floor(r.y * q)),
            std::max(1, static_cast<int>(std::lround(r.w * q))),
            std::max(1, static_cast<int>(std::lround(r.h * q)))};
}

void Reset(AtlasData& d, const SpriteAtlas& atlas, float q) {
    d.Free();
    d.scale = q;
    d.pages.resize(atlas.pagePaths().size());
    d.tried.assign(atlas.pagePaths().size(), 0);
    d.slots.resize(atlas.sprites().size());
    for (const auto& [name, sp] : atlas.sprites())
        if (sp.index >= 0 && sp.index < static_cast<int>(d.slots.size()))
            d.slots[sp.index].rect = Scaled(sp.rect, q);
}

// Safe on a worker thread: reads the atlas and files only; a failure is described in `error`.
SDL_Surface* BuildPage(const SpriteAtlas& atlas, int page, const AtlasData& d, std::string& error) {
    const std::string& path = atlas.pagePaths()[page];
    auto file = Resources::Find(path);
    PngDecoder::Pixels px;
    if (file) px = PngDecoder::Load(file->string(), error);
    if (!px) {
        error = "Image " + path + " is missing or unreadable" + (error.empty() ? "" : ": " + error);
        return nullptr;
    }
    const float q = d.scale;
    const int w = q == 1 ? px.width : static_cast<int>(std::ceil(px.width * q));
    const int h = q == 1 ? px.height : static_cast<int>(std::ceil(px.height * q));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const SpriteBaker::View view{px.data.get() + px.offset, px.stride, 0, 1, 2, 3};
    if (q == 1) {
        SpriteBaker::Resample(view, {0, 0, px.width, px.height}, s, {0, 0, w, h});
        return s;
    }
    const SDL_Rect bounds{0, 0, px.width, px.height}, scaledBounds{0, 0, w, h};
    std::vector<SDL_Rect> placed;
    for (const auto& [name, sp] : atlas.sprites()) {
        if (sp.page != page) continue;
        SDL_Rect from, to;
        const SDL_Rect want = d.slots[sp.index].rect;
        if (!SDL_IntersectRect(&sp.rect, &bounds, &from) || !SDL_IntersectRect(&want, &scaledBounds, &to))
            continue;
        SpriteBaker::Resample(view, from, s, to);
        placed.push_back(to);
    }
    // A ring of edge pixels around each sprite, so filtered draws never pull in a neighbour.
    for (const SDL_Rect& r : placed)
        SpriteBaker::Extrude(s, r);
    return s;
}

// Waits for a prefetch of this atlas and takes its pages when they were made at the same scale.
void Adopt(const std::string& path, AtlasData& d) {
    auto& pf = S().prefetch;
    if (!pf || pf->path != path) return;
    if (pf->worker.joinable()) pf->worker.join();
    for (const std::string& e : pf->errors)
        Report(e);
    if (pf->data.scale == d.scale && pf->data.pages.size() == d.pages.size()) {
        for (size_t i = 0; i < d.pages.size(); ++i)
            if (!d.tried[i]) {
                d.pages[i].surface = pf->data.pages[i].surface;
                pf->data.pages[i].surface = nullptr;
                d.tried[i] = 1;
            }
    }
    pf->data.Free();
    pf.reset();
}

Pixmap* Page(const SpriteAtlas& atlas, int page, AtlasData& d) {
    if (page < 0 || page >= static_cast<int>(d.pages.size())) return nullptr;
    if (!d.tried[page]) {
        d.tried[page] = 1;
        std::string error;
        d.pages[page].surface = BuildPage(atlas, page, d, error);
        Report(error);
    }
    return d.pages[page].surface ? &d.pages[page] : nullptr;
}

void MakeGrey(Pixmap& grey, const SDL_Surface* page, SDL_Rect r) {
    SDL_Rect ring{r.x - 1, r.y - 1, r.w + 2, r.h + 2}, inside;
    const SDL_Rect bounds{0, 0, page->w, page->h};
    if (!SDL_IntersectRect(&ring, &bounds, &inside)) return;
    grey.surface = SDL_CreateRGBSurfaceWithFormat(0, r.w + 2, r.h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!grey.surface) return;
    SpriteBaker::Resample(SpriteBaker::View::Of(page), inside, grey.surface,
                          {inside.x - ring.x, inside.y - ring.y, inside.w, inside.h});
    SpriteBaker::Tint(grey.surface, true, {255, 255, 255, 255});
}
} // namespace

float AtlasPages::QuantiseScale(float ppu) {
    if (!(ppu > 0)) return 1;
    return std::clamp(std::round(ppu * 32) / 32, 0.25f, 1.0f);
}

bool AtlasPages::Get(SDL_Renderer* renderer, const Sprite& sprite, bool grey, Source& out) {
    const SpriteAtlas* atlas = sprite.atlas;
    if (!renderer || !atlas || sprite.index < 0) return false;
    const float q = QuantiseScale(UISpace::pixelsPerUnit());
    Store& st = S();
    if (st.lastAtlas != atlas || st.lastPath != atlas->path()) {
        auto it = st.atlases.find(atlas->path());
        if (it == st.atlases.end()) it = st.atlases.emplace(atlas->path(), AtlasData{}).first;
        st.lastAtlas = atlas;
        st.lastPath = atlas->path();
        st.lastData = &it->second;
    }
    AtlasData& d = *st.lastData;
    if (d.scale != q || d.slots.size() != atlas->sprites().size()) {
        Reset(d, *atlas, q);
        ++sGeneration;
    }
    if (S().prefetch) Adopt(atlas->path(), d);
    Pixmap* page = Page(*atlas, sprite.page, d);
    if (!page || sprite.index >= static_cast<int>(d.slots.size())) return false;
    Slot& slot = d.slots[sprite.index];
    if (slot.uniform < 0) {
        slot.pixel = PixelOf(page->surface, slot.rect.x, slot.rect.y);
        slot.uniform = (slot.pixel >> 24) == 0xff;
        for (int y = 0; y < slot.rect.h && slot.uniform; ++y)
            for (int x = 0; x < slot.rect.w; ++x)
                if (PixelOf(page->surface, slot.rect.x + x, slot.rect.y + y) != slot.pixel) {
                    slot.uniform = 0;
                    break;
                }
    }
    out.uniform = slot.uniform == 1;
    out.pixel = slot.pixel;
    Pixmap* pix = page;
    out.rect = slot.rect;
    if (grey) {
        if (!slot.grey.surface) MakeGrey(slot.grey, page->surface, slot.rect);
        if (!slot.grey.surface) return false;
        pix = &slot.grey;
        out.rect = {1, 1, slot.rect.w, slot.rect.h};
    }
    out.texture = pix->For(renderer);
    if (!out.texture) return false;
    out.pixels = pix->surface;
    out.textureW = pix->surface->w;
    out.textureH = pix->surface->h;
    out.kx = static_cast<float>(slot.rect.w) / static_cast<float>(sprite.rect.w);
    out.ky = static_cast<float>(slot.rect.h) / static_cast<float>(sprite.rect.h);
    return true;
}

size_t AtlasPages::pixelBytes() {
    size_t bytes = 0;
    auto add = [&bytes](const Pixmap& p) {
        if (p.surface && !p.lender) bytes += static_cast<size_t>(p.surface->pitch) * p.surface->h;
    };
    for (const auto& [path, d] : S().atlases) {
        for (const Pixmap& p : d.pages)
            add(p);
        for (const Slot& slot : d.slots)
            add(slot.grey);
    }
    return bytes;
}

void AtlasPages::ReleaseRenderer(SDL_Renderer* renderer) {
    for (auto& [path, d] : S().atlases) {
        for (auto& p : d.pages)
            p.Release(renderer);
        for (auto& s : d.slots)
            s.grey.Release(renderer);
    }
    // A page lent to that renderer's texture now has its pixels elsewhere: whatever was cut from
    // or noted about the old pixels is stale.
    ++sGeneration;
}

void AtlasPages::Prefetch(std::string_view atlasPath) {
    // Without threads the first Get makes the pages where it stands.
    if (!Threads::enabled()) return;
    auto& pf = S().prefetch;
    if (pf || S().atlases.count(atlasPath)) return;
    auto atlas = SpriteAtlas::Load(atlasPath);
    if (!atlas) return;
    pf = std::make_unique<tavrine::Prefetch>();
    pf->path = std::string(atlasPath);
    pf->atlas = atlas;
    Reset(pf->data, *atlas, QuantiseScale(UISpace::pixelsPerUnit()));
    tavrine::Prefetch* job = pf.get();
    job->worker = std::thread([job] {
        for (size_t i = 0; i < job->data.pages.size(); ++i) {
            std::string error;
            job->data.pages[i].surface = BuildPage(*job->atlas, static_cast<int>(i), job->data, error);
            if (!error.empty()) job->errors.push_back(error);
        }
    });
}

void AtlasPages::Clear() {
    if (auto& pf = S().prefetch) {
        if (pf->worker.joinable()) pf->worker.join();
        pf->data.Free();
        pf.reset();
    }
    for (auto& [path, d] : S().atlases)
        d.Free();
    S().atlases.clear();
    S().lastAtlas = nullptr;
    S().lastData = nullptr;
    S().reported.clear();
    ++sGeneration;
}

} // namespace tavrine
