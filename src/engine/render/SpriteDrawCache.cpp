#include "engine/render/SpriteDrawCache.h"

#include "engine/render/SpriteBaker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace tavrine {

namespace {
struct Key {
    SDL_Renderer* renderer;
    const void* atlas;
    int sprite;
    uint32_t rgb; // 0xFFFFFF: untinted
    uint16_t w, h;
    int16_t turn;  // steps of kTurnStep
    uint8_t flags; // 1 grey, 2 mirrored in x, 4 mirrored in y
    bool operator==(const Key& o) const {
        return renderer == o.renderer && atlas == o.atlas && sprite == o.sprite && rgb == o.rgb && w == o.w &&
               h == o.h && turn == o.turn && flags == o.flags;
    }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.atlas) ^ (std::hash<const void*>()(k.renderer) << 1);
        auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<uint64_t>(k.sprite));
        mix(k.rgb);
        mix((uint64_t(k.w) << 32) | (uint64_t(k.h) << 16) | uint16_t(k.turn));
        mix(k.flags);
        return h;
    }
};
struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    size_t bytes = 0;
    uint64_t used = 0;
};
struct Store {
    std::unordered_map<Key, Entry, KeyHash> entries;
    size_t bytes = 0;
    uint64_t tick = 0;
    unsigned generation = 0;
    SDL_Renderer* lastRenderer = nullptr;
    bool lastSoftware = false;
};
Store& S() {
    static Store sStore;
    return sStore;
}

void Drop(Store& s, std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    s.bytes -= it->second.bytes;
    s.entries.erase(it);
}

void DropAll(Store& s) {
    for (auto& [k, e] : s.entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    s.entries.clear();
    s.bytes = 0;
}

// Drops the least recently drawn bakes until the cache is at three quarters of its budget.
void Trim(Store& s) {
    if (s.bytes <= SpriteDrawCache::kBudgetBytes) return;
    std::vector<std::pair<uint64_t, Key>> byAge;
    byAge.reserve(s.entries.size());
    for (const auto& [k, e] : s.entries)
        byAge.emplace_back(e.used, k);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, k] : byAge) {
        if (s.bytes <= SpriteDrawCache::kBudgetBytes / 4 * 3) break;
        Drop(s, s.entries.find(k));
    }
}

bool Software(SDL_Renderer* r) {
    Store& s = S();
    if (r != s.lastRenderer) {
        SDL_RendererInfo info{};
        s.lastSoftware = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        s.lastRenderer = r;
    }
    return s.lastSoftware;
}

Entry* Bake(const Key& key, const AtlasPages::Source& source, float degrees) {
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sized) return nullptr;
    SpriteBaker::Resample(SpriteBaker::View::Of(source.pixels), source.rect, sized, {0, 0, key.w, key.h});
    if (key.rgb != 0xFFFFFFu)
        SpriteBaker::Tint(sized, false, {Uint8(key.rgb >> 16), Uint8(key.rgb >> 8), Uint8(key.rgb), 255});
    SDL_Surface* out = sized;
    if (key.turn != 0 || (key.flags & 6) != 0) {
        out = SpriteBaker::Turn(sized, degrees, (key.flags & 2) != 0, (key.flags & 4) != 0);
        SDL_FreeSurface(sized);
        if (!out) return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(key.renderer, out);
    Entry e;
    e.w = out->w;
    e.h = out->h;
    e.bytes = static_cast<size_t>(out->w) * out->h * 4;
    SDL_FreeSurface(out);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.texture = t;
    Store& s = S();
    s.bytes += e.bytes;
    return &s.entries.emplace(key, e).first->second;
}
} // namespace

bool SpriteDrawCache::Draw(const DrawContext& ctx, const Sprite& sprite, const AtlasPages::Source& source,
                           bool grey, Rect r, SDL_Color color) {
    if (!source.pixels || !Software(ctx.renderer)) return false;
    const Affine2D& m = ctx.toPixel;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx <= 0 || sy <= 0 || std::fabs(m.a * m.c + m.b * m.d) >= 1e-3f * sx * sy) return false; // skewed
    const float w = std::fabs(r.width) * sx, h = std::fabs(r.height) * sy;
    const int W = std::max(1, static_cast<int>(std::lround(w))),
              H = std::max(1, static_cast<int>(std::lround(h)));
    if (W > kMaxSide || H > kMaxSide) return false;
    const bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    uint8_t flags = grey ? 1 : 0;
    int turn = 0;
    if (axisAligned) {
        if ((m.a < 0) != (r.width < 0)) flags |= 2;
        if ((m.d > 0) != (r.height < 0)) flags |= 4;
    } else {
        const float angle = std::atan2(m.b, m.a) * math::Rad2Deg; // clockwise on screen
        const float downX = -std::sin(angle * math::Deg2Rad), downY = std::cos(angle * math::Deg2Rad);
        if ((downX * -m.c + downY * -m.d) < 0) flags |= 4;
        if (r.width < 0) flags |= 2;
        const int steps = static_cast<int>(std::lround(360.0f / kTurnStep));
        turn = static_cast<int>(std::lround(angle / kTurnStep)) % steps;
        if (turn < 0) turn += steps;
    }
    const uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    const bool sameSize = std::fabs(w - source.rect.w) < 1 && std::fabs(h - source.rect.h) < 1;
    // Mirrored without a turn is baked too: the software renderer mirrors through its slow path.
    if (sameSize && rgb == 0xFFFFFFu && turn == 0 && (flags & 6) == 0) return false;
    if (!ctx.Visible(r)) return true;
    Store& s = S();
    if (s.generation != AtlasPages::generation()) {
        DropAll(s); // the pages were made again: every bake is stale
        s.generation = AtlasPages::generation();
    }
    const Key key{ctx.renderer,
                  sprite.atlas,
                  sprite.index,
                  rgb,
                  static_cast<uint16_t>(sameSize ? source.rect.w : W),
                  static_cast<uint16_t>(sameSize ? source.rect.h : H),
                  static_cast<int16_t>(turn),
                  flags};
    auto it = s.entries.find(key);
    Entry* e = it != s.entries.end() ? &it->second : Bake(key, source, turn * kTurnStep);
    if (!e) return false;
    e->used = ++s.tick;
    SDL_Rect d{0, 0, e->w, e->h};
    if (axisAligned) {
        // The same left and top edges as an unbaked copy, so a sprite does not shift when it flashes.
        const Vector2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y + r.height});
        d.x = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
        d.y = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
    } else {
        const Vector2 c = m.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        d.x = static_cast<int>(std::lround(c.x - e->w * 0.5f));
        d.y = static_cast<int>(std::lround(c.y - e->h * 0.5f));
    }
    SDL_SetTextureAlphaMod(e->texture, color.a);
    SDL_RenderCopy(ctx.renderer, e->texture, nullptr, &d);
    Trim(s);
    return true;
}

void SpriteDrawCache::ReleaseRenderer(SDL_Renderer* renderer) {
    Store& s = S();
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        auto next = std::next(it);
        if (it->first.renderer == renderer) Drop(s, it);
        it = next;
    }
    if (s.lastRenderer == renderer) s.lastRenderer = nullptr;
}

void SpriteDrawCache::Clear() {
    DropAll(S());
    S().lastRenderer = nullptr;
}

size_t SpriteDrawCache::bytes() {
    return S().bytes;
}
size_t SpriteDrawCache::count() {
    return S().entries.size();
}

} // namespace tavrine
