#include "engine/render/SpriteDrawCache.h"

#include "engine/render/BakeArena.h"
#include "engine/render/SpriteBaker.h"
#include "engine/render/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavrine {

namespace {
struct Key {
    SDL_Renderer* renderer;
    const void* atlas;
    int sprite;
    int16_t sx, sy, sw, sh; // the part of the source drawn, in its texture pixels
    uint32_t rgb;           // 0xFFFFFF: untinted
    uint16_t w, h;
    int16_t turn;  // steps of kTurnStep
    uint8_t flags; // 1 grey, 2 mirrored in x, 4 mirrored in y
    bool operator==(const Key& o) const {
        return renderer == o.renderer && atlas == o.atlas && sprite == o.sprite && sx == o.sx && sy == o.sy &&
               sw == o.sw && sh == o.sh && rgb == o.rgb && w == o.w && h == o.h && turn == o.turn &&
               flags == o.flags;
    }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.atlas) ^ (std::hash<const void*>()(k.renderer) << 1);
        auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<uint64_t>(k.sprite));
        mix((uint64_t(uint16_t(k.sx)) << 48) | (uint64_t(uint16_t(k.sy)) << 32) |
            (uint64_t(uint16_t(k.sw)) << 16) | uint16_t(k.sh));
        mix(k.rgb);
        mix((uint64_t(k.w) << 32) | (uint64_t(k.h) << 16) | uint16_t(k.turn));
        mix(k.flags);
        return h;
    }
};
// The bake's pixels, written straight to a software target; its texture is made only when it is
// drawn through SDL (into a target texture).
struct Entry {
    SDL_Surface* pixels = nullptr; // over memory of the arena
    PixelTarget::Spans spans;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int rowsMade = 0; // a big bake is made in bands over frames; it draws once all rows are made
    size_t bytes = 0;
    uint64_t used = 0;
    bool kept = false; // spared when room is made
    // Its pixels made ready to be drawn turned, once it has been (see TurnedCopy).
    std::shared_ptr<TurnedCopy::Source> turnable;
};
// A way of drawing not baked yet: the frames it was drawn on, in a row.
struct Sighting {
    uint64_t lastFrame = 0;
    int frames = 0;
};
struct Store {
    std::unique_ptr<BakeArena> arena = std::make_unique<BakeArena>(SpriteDrawCache::kBudgetBytes);
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::unordered_map<const uint8_t*, Key> byMemory; // whose pixels lie where in the arena
    std::unordered_map<Key, Sighting, KeyHash> seen;  // drawn, not baked yet
    size_t bytes = 0;
    size_t keptBytes = 0;
    uint64_t tick = 0;
    uint64_t frame = 0;
    long framePixels = 0; // baked this frame
    unsigned generation = 0;
    SDL_Renderer* lastRenderer = nullptr;
    bool lastSoftware = false;
    // Draw only bakes ahead (see BakeAhead), and whether all it asked for is made.
    bool ahead = false;
    bool aheadDone = true;
};
Store& S() {
    static Store sStore;
    return sStore;
}

void Free(Store& s, Entry& e) {
    if (e.pixels) PixelTarget::FinishAll(); // a copy of it may still be waiting to be written
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) {
        uint8_t* memory = static_cast<uint8_t*>(e.pixels->pixels);
        SDL_FreeSurface(e.pixels); // the surface only borrows its pixels
        s.arena->Free(memory);
        s.byMemory.erase(memory);
    }
    e.texture = nullptr;
    e.pixels = nullptr;
    e.turnable.reset();
}

void Drop(Store& s, std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    Free(s, it->second);
    s.bytes -= it->second.bytes;
    if (it->second.kept) s.keptBytes -= it->second.bytes;
    s.entries.erase(it);
}

void DropAll(Store& s) {
    for (auto& [k, e] : s.entries)
        Free(s, e);
    s.entries.clear();
    s.byMemory.clear();
    s.seen.clear();
    s.bytes = 0;
    s.keptBytes = 0;
    s.arena->Reset();
}

// Drops the least recently drawn bakes, oldest first, until the cache is at seven eighths of its
// budget with `room` to spare, so that the next bakes find room without another round.
void EvictOldest(Store& s, size_t room) {
    const size_t low = s.arena->capacity() / 8 * 7;
    if (s.bytes + room <= low && s.arena->used() + room <= low) return;
    std::vector<std::pair<uint64_t, Key>> byAge;
    byAge.reserve(s.entries.size());
    for (const auto& [k, e] : s.entries)
        if (!e.kept) byAge.emplace_back(e.used, k);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, k] : byAge) {
        if (s.bytes + room <= low && s.arena->used() + room <= low) break;
        Drop(s, s.entries.find(k));
    }
}

// Textures made for drawing through the renderer count against the budget as well.
void Trim(Store& s) {
    if (s.bytes > s.arena->capacity()) EvictOldest(s, 0);
}

// An ARGB8888 surface over memory of the arena. Room is made by dropping the oldest bakes; when
// the free room is there but in pieces too small, by dropping the bakes of the stretch of the
// arena drawn from longest ago, not by emptying the cache from the oldest on.
SDL_Surface* InArena(Store& s, int w, int h) {
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (bytes > s.arena->capacity()) return nullptr;
    uint8_t* memory = s.arena->Allocate(bytes);
    if (!memory) {
        EvictOldest(s, bytes);
        memory = s.arena->Allocate(bytes);
    }
    if (!memory) {
        auto lastUsed = [&s](const uint8_t* p) {
            auto it = s.byMemory.find(p);
            if (it == s.byMemory.end()) return uint64_t{0};
            const Entry& e = s.entries.find(it->second)->second;
            return e.kept ? UINT64_MAX : e.used;
        };
        for (uint8_t* p : s.arena->CheapestRoom(bytes, lastUsed))
            if (auto it = s.byMemory.find(p); it != s.byMemory.end()) Drop(s, s.entries.find(it->second));
        memory = s.arena->Allocate(bytes);
    }
    if (!memory) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(memory, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) s.arena->Free(memory);
    return surface;
}

// Bakes larger than a frame's share that need no turn or mirroring are made in bands of rows,
// each frame what is left of its share, and drawn directly until complete.
bool InBands(const Key& key) {
    return static_cast<long>(key.w) * key.h > SpriteDrawCache::kBakePixelsPerFrame && key.turn == 0 &&
           (key.flags & 6) == 0;
}

// Files a bake's pixels (in the arena) under its key; `rowsMade` of them are made already.
Entry* Add(Store& s, const Key& key, SDL_Surface* pixels, int rowsMade) {
    Entry e;
    e.pixels = pixels;
    e.w = pixels->w;
    e.h = pixels->h;
    e.rowsMade = rowsMade;
    if (rowsMade == e.h) e.spans = PixelTarget::Spans::Of(pixels, {0, 0, e.w, e.h});
    e.bytes = static_cast<size_t>(e.w) * e.h * 4;
    s.bytes += e.bytes;
    s.byMemory.emplace(static_cast<uint8_t*>(pixels->pixels), key);
    return &s.entries.emplace(key, e).first->second;
}

Entry* BeginBands(const Key& key) {
    Store& s = S();
    SDL_Surface* sized = InArena(s, key.w, key.h);
    return sized ? Add(s, key, sized, 0) : nullptr;
}

void MoreBands(Entry& e, const Key& key, const AtlasPages::Source& source) {
    Store& s = S();
    const long left = SpriteDrawCache::kBakePixelsPerFrame - s.framePixels;
    if (left <= 0) return;
    const int rows = std::min(e.h - e.rowsMade, std::max(1, static_cast<int>(left / e.w)));
    const int first = e.rowsMade, end = e.rowsMade + rows;
    SpriteBaker::Resample(SpriteBaker::View::Of(source.pixels), {key.sx, key.sy, key.sw, key.sh}, e.pixels,
                          {0, 0, key.w, key.h}, first, end);
    if (key.rgb != 0xFFFFFFu)
        SpriteBaker::Tint(e.pixels, false, {Uint8(key.rgb >> 16), Uint8(key.rgb >> 8), Uint8(key.rgb), 255},
                          first, end);
    s.framePixels += static_cast<long>(rows) * e.w;
    e.rowsMade = end;
    if (e.rowsMade == e.h) e.spans = PixelTarget::Spans::Of(e.pixels, {0, 0, e.w, e.h});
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
    Store& s = S();
    // A turned bake learns its size only once turned: it is made apart and then moved in.
    const bool turned = key.turn != 0 || (key.flags & 6) != 0;
    SDL_Surface* sized = turned
                             ? SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888)
                             : InArena(s, key.w, key.h);
    if (!sized) return nullptr;
    SpriteBaker::Resample(SpriteBaker::View::Of(source.pixels), {key.sx, key.sy, key.sw, key.sh}, sized,
                          {0, 0, key.w, key.h});
    if (key.rgb != 0xFFFFFFu)
        SpriteBaker::Tint(sized, false, {Uint8(key.rgb >> 16), Uint8(key.rgb >> 8), Uint8(key.rgb), 255});
    SDL_Surface* out = sized;
    if (turned) {
        SDL_Surface* turnedPixels =
            SpriteBaker::Turn(sized, degrees, (key.flags & 2) != 0, (key.flags & 4) != 0);
        SDL_FreeSurface(sized);
        if (!turnedPixels) return nullptr;
        out = InArena(s, turnedPixels->w, turnedPixels->h);
        if (out)
            for (int y = 0; y < out->h; ++y)
                std::memcpy(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch,
                            static_cast<const uint8_t*>(turnedPixels->pixels) +
                                static_cast<size_t>(y) * turnedPixels->pitch,
                            static_cast<size_t>(out->w) * 4);
        SDL_FreeSurface(turnedPixels);
        if (!out) return nullptr;
    }
    return Add(s, key, out, out->h);
}

// The bake a draw with this key will look for, made now within what is left of the frame's share
// (a large one in bands, frame after frame), instead of on the first frames it shows.
void Ahead(Store& s, const Key& key, const AtlasPages::Source& source, bool turnHere, bool keep) {
    Entry* e = nullptr;
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        e = &it->second;
    } else {
        const long pixels = static_cast<long>(key.w) * key.h;
        if (s.framePixels >= SpriteDrawCache::kBakePixelsPerFrame ||
            (!InBands(key) && s.framePixels > 0 &&
             s.framePixels + pixels > SpriteDrawCache::kBakePixelsPerFrame)) {
            s.aheadDone = false;
            return;
        }
        if (InBands(key)) {
            e = BeginBands(key);
        } else {
            s.framePixels += pixels;
            e = Bake(key, source, key.turn * SpriteDrawCache::kTurnStep);
        }
        if (!e) return; // no room: it is drawn as any new draw is when it shows
        s.seen.erase(key);
    }
    if (keep && !e->kept && s.keptBytes + e->bytes <= SpriteDrawCache::kKeptBytes) {
        e->kept = true;
        s.keptBytes += e->bytes;
    }
    e->used = ++s.tick;
    if (e->rowsMade < e->h) MoreBands(*e, key, source);
    if (e->rowsMade < e->h) {
        s.aheadDone = false;
        return;
    }
    // Turned as it is drawn, it needs its pixels made ready for that too.
    if (turnHere && !e->turnable) {
        e->turnable = std::make_shared<TurnedCopy::Source>();
        TurnedCopy::Prepare(e->pixels, *e->turnable);
        e->bytes += e->turnable->bytes();
        s.bytes += e->turnable->bytes();
    }
    Trim(s);
}
} // namespace

bool SpriteDrawCache::Draw(const DrawContext& ctx, const Sprite& sprite, const AtlasPages::Source& source,
                           bool grey, Rect r, SDL_FRect src, SDL_Color color, bool keep) {
    if (!source.pixels || !Software(ctx.renderer)) return false;
    const Affine2D& m = ctx.toPixel;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx <= 0 || sy <= 0 || std::fabs(m.a * m.c + m.b * m.d) >= 1e-3f * sx * sy) return false; // skewed
    const bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    uint8_t flags = grey ? 1 : 0;
    int turn = 0;
    float angle = 0;
    int step = 0; // the turn in steps, for a sprite turned here
    // Into the CPU's pixels a turned sprite is baked unturned at its size and turned as it is
    // drawn, at its own angle: a spinning sprite needs one bake, not one per angle step.
    bool turnHere = false;
    SDL_Rect d{0, 0, 0, 0}, s{0, 0, 0, 0};
    if (axisAligned) {
        if ((m.a < 0) != (r.width < 0)) flags |= 2;
        if ((m.d > 0) != (r.height < 0)) flags |= 4;
        // The same edges as an unbaked copy: pieces still meet and a flashing sprite stays put.
        const Vector2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y + r.height});
        DrawContext::SnapAxis(std::min(p0.x, p1.x), std::max(p0.x, p1.x), src.x, src.x + src.w, d.x, d.w, s.x,
                              s.w);
        DrawContext::SnapAxis(std::min(p0.y, p1.y), std::max(p0.y, p1.y), src.y, src.y + src.h, d.y, d.h, s.y,
                              s.h);
    } else {
        angle = std::atan2(m.b, m.a) * math::Rad2Deg; // clockwise on screen
        const float downX = -std::sin(angle * math::Deg2Rad), downY = std::cos(angle * math::Deg2Rad);
        if ((downX * -m.c + downY * -m.d) < 0) flags |= 4;
        if (r.width < 0) flags |= 2;
        const int steps = static_cast<int>(std::lround(360.0f / kTurnStep));
        turn = static_cast<int>(std::lround(angle / kTurnStep)) % steps;
        if (turn < 0) turn += steps;
        d.w = static_cast<int>(std::lround(std::fabs(r.width) * sx));
        d.h = static_cast<int>(std::lround(std::fabs(r.height) * sy));
        // The turned box is at most the diagonal each way.
        const float diagonal = std::sqrt(static_cast<float>(d.w) * d.w + static_cast<float>(d.h) * d.h);
        turnHere = ctx.target && diagonal <= TurnedCopy::kMaxSide;
        if (turnHere) step = turn, turn = 0;
        s.x = static_cast<int>(std::lround(src.x)), s.y = static_cast<int>(std::lround(src.y));
        s.w = static_cast<int>(std::lround(src.x + src.w)) - s.x,
        s.h = static_cast<int>(std::lround(src.y + src.h)) - s.y;
    }
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return true;
    if (static_cast<long>(d.w) * d.h > kMaxPixels || d.w > 32767 || d.h > 32767) return false;
    const uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    // Mirrored without a turn is baked too: the software renderer mirrors through its slow path.
    if (!turnHere && d.w == s.w && d.h == s.h && rgb == 0xFFFFFFu && turn == 0 && (flags & 6) == 0)
        return false;
    if (!ctx.Visible(r)) return true;
    Store& st = S();
    if (st.generation != AtlasPages::generation()) {
        DropAll(st); // the pages were made again: every bake is stale
        st.generation = AtlasPages::generation();
    }
    const Key key{ctx.renderer,
                  sprite.atlas,
                  sprite.index,
                  static_cast<int16_t>(s.x),
                  static_cast<int16_t>(s.y),
                  static_cast<int16_t>(s.w),
                  static_cast<int16_t>(s.h),
                  rgb,
                  static_cast<uint16_t>(d.w),
                  static_cast<uint16_t>(d.h),
                  static_cast<int16_t>(turn),
                  flags};
    if (st.ahead) return Ahead(st, key, source, turnHere, keep), true;
    // Unturned and unmirrored, a draw not baked (yet) is drawn straight onto the screen: a piece
    // of a stretched panel (its source repeats, or one axis keeps its size) resampled as its bake
    // would be, for about the cost of a copy; anything else stretched bilinear, close to its bake
    // and cheaper than the renderer's scaled copy. Turned or mirrored ones are left to the caller.
    const bool direct = ctx.target && axisAligned && (flags & 6) == 0;
    const bool cheap = direct && (s.w == d.w || s.h == d.h || PixelTarget::Repeats(source.pixels, s));
    auto unbaked = [&] {
        if (!direct) return false;
        const SDL_Rect* clip = ctx.clipped ? &ctx.clip : nullptr;
        return cheap ? ctx.target->BlendScaled(source.pixels, s, d, color, clip)
                     : ctx.target->BlendStretched(source.pixels, s, d, color, clip);
    };
    // The bake for k: found, or made within the frame's share (a panel's piece once drawn the
    // same way on a few frames running, one missed frame let go; anything else on its second
    // draw); none when it is to be drawn unbaked. A size that changes every frame (a pop-in, a
    // zoom) never fills the cache.
    auto obtain = [&](const Key& k) -> Entry* {
        if (auto it = st.entries.find(k); it != st.entries.end()) return &it->second;
        auto [seen, first] = st.seen.try_emplace(k);
        Sighting& sighting = seen->second;
        if (first || st.frame > sighting.lastFrame + 2) sighting.frames = 0;
        if (first || st.frame != sighting.lastFrame) ++sighting.frames;
        sighting.lastFrame = st.frame;
        if (sighting.frames < (cheap ? kSteadyFrames : 2)) {
            if (st.seen.size() > 8192) st.seen.clear();
            return nullptr;
        }
        if (InBands(k)) {
            if (st.framePixels >= kBakePixelsPerFrame) return nullptr;
            st.seen.erase(seen);
            return BeginBands(k);
        }
        const long pixels = static_cast<long>(k.w) * k.h;
        if (st.framePixels > 0 && st.framePixels + pixels > kBakePixelsPerFrame) return nullptr;
        st.framePixels += pixels;
        st.seen.erase(seen);
        return Bake(k, source, k.turn * kTurnStep);
    };
    Entry* e = nullptr;
    if (turnHere) {
        // Held at its angle step since the last frame, the sprite is baked turned and copied as
        // before; one that keeps turning is turned as it is drawn.
        Key stepped = key;
        stepped.turn = static_cast<int16_t>(step);
        if (auto it = st.entries.find(stepped); it != st.entries.end()) {
            e = &it->second;
        } else {
            // The run of frames in a row the step has been drawn in.
            auto [run, fresh] = st.seen.try_emplace(stepped);
            Sighting& held = run->second;
            if (fresh || held.lastFrame + 1 < st.frame) held.frames = 0;
            if (fresh || held.lastFrame != st.frame) ++held.frames;
            held.lastFrame = st.frame;
            // A slow turn holds a step for a frame or two: baked then, the bake would be wasted.
            if (static_cast<uint64_t>(held.frames) >= kHeldFrames)
                e = obtain(stepped);
            else if (st.seen.size() > 8192)
                st.seen.clear();
        }
        if (!e) {
            Entry* u = obtain(key);
            if (!u) return false;
            u->used = ++st.tick;
            if (!u->turnable) {
                u->turnable = std::make_shared<TurnedCopy::Source>();
                TurnedCopy::Prepare(u->pixels, *u->turnable);
                u->bytes += u->turnable->bytes();
                st.bytes += u->turnable->bytes();
            }
            const Vector2 c = m.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            const bool drawn = TurnedCopy::Draw(*ctx.target, *u->turnable, c.x, c.y, angle, color.a,
                                                ctx.clipped ? &ctx.clip : nullptr);
            Trim(st);
            return drawn;
        }
    } else {
        e = obtain(key);
    }
    if (!e) return unbaked();
    if (keep && !e->kept && st.keptBytes + e->bytes <= kKeptBytes) {
        e->kept = true;
        st.keptBytes += e->bytes;
    }
    if (e->rowsMade < e->h) {
        MoreBands(*e, key, source);
        if (e->rowsMade < e->h) {
            e->used = ++st.tick;
            return unbaked();
        }
    }
    e->used = ++st.tick;
    if (!axisAligned) {
        const Vector2 c = m.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        d.x = static_cast<int>(std::lround(c.x - e->w * 0.5f));
        d.y = static_cast<int>(std::lround(c.y - e->h * 0.5f));
    }
    d.w = e->w, d.h = e->h;
    if (ctx.target) {
        ctx.target->Blend(e->pixels, {0, 0, e->w, e->h}, d.x, d.y, color.a, ctx.clipped ? &ctx.clip : nullptr,
                          &e->spans);
    } else {
        if (!e->texture) {
            e->texture = SDL_CreateTextureFromSurface(ctx.renderer, e->pixels);
            if (!e->texture) return false;
            SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
            e->bytes += static_cast<size_t>(e->w) * e->h * 4;
            st.bytes += static_cast<size_t>(e->w) * e->h * 4;
        }
        SDL_SetTextureAlphaMod(e->texture, color.a);
        SDL_RenderCopy(ctx.renderer, e->texture, nullptr, &d);
    }
    Trim(st);
    return true;
}

bool SpriteDrawCache::BakeAhead(const DrawContext& ctx, const Sprite& sprite,
                                const AtlasPages::Source& source, bool grey, Rect rect, SDL_FRect src,
                                SDL_Color color, bool keep) {
    Store& s = S();
    s.ahead = true;
    s.aheadDone = true;
    color.a = 255; // a view faded out while hidden shows with the same bakes
    Draw(ctx, sprite, source, grey, rect, src, color, keep);
    s.ahead = false;
    return s.aheadDone;
}

bool SpriteDrawCache::canBakeAhead() {
    return S().framePixels < kBakePixelsPerFrame;
}

void SpriteDrawCache::BeginFrame() {
    S().framePixels = 0;
    ++S().frame;
    // Once baking has begun, the rest of the budget's memory is taken a little each frame, so
    // the game's footprint settles within its first seconds instead of creeping up with the
    // cache.
    S().arena->Prefault(kPrefaultPerFrame);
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
    Store& s = S();
    DropAll(s);
    s.arena = std::make_unique<BakeArena>(s.arena->capacity()); // the block itself goes too
    s.lastRenderer = nullptr;
}

void SpriteDrawCache::SetBudget(size_t bytes) {
    Store& s = S();
    DropAll(s);
    s.arena = std::make_unique<BakeArena>(bytes);
}

size_t SpriteDrawCache::budget() {
    return S().arena->capacity();
}

size_t SpriteDrawCache::bytes() {
    return S().bytes;
}
size_t SpriteDrawCache::count() {
    return S().entries.size();
}

size_t SpriteDrawCache::unfinished() {
    size_t n = 0;
    for (const auto& [k, e] : S().entries)
        n += e.rowsMade < e.h;
    return n;
}

} // namespace tavrine
