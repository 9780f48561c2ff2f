/*
 * Draws straight into the 32-bit surface bound to an SDL renderer. Bind registers the surface,
 * Begin hands out its target when the renderer's state allows direct drawing, and the blend and
 * fill calls only clip their rectangle and record a job. Finish then runs the jobs in bands of
 * rows through kernels for SSE2, AVX2 or plain C++. Direct drawing and the renderer's own queue
 * share one surface, so Queued and FlushQueued keep the two in drawing order. Jobs hold plain
 * pointers to their sources, which must stay alive and unchanged until Finish.
 */
#include "engine/render/PixelTarget.h"

#include "engine/render/AtlasPages.h"
#include "engine/render/SpriteBaker.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define TAVRINE_AVX2_BLEND 1
#endif

namespace tavrine {

namespace {
struct Bound {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    PixelTarget target;
};
// Begin returns a pointer into this vector, so binding a new renderer or releasing one can leave
// earlier pointers dangling; fetch the target again afterwards.
std::vector<Bound>& Targets() {
    static std::vector<Bound> sTargets;
    return sTargets;
}

// The surface counts by its address alone, not by its pixels, so the store has to be emptied when
// surfaces are made again, as a new one may get an old address.
struct SpanKey {
    const SDL_Surface* surface;
    int x, y, w, h;
    bool operator==(const SpanKey& o) const {
        return surface == o.surface && x == o.x && y == o.y && w == o.w && h == o.h;
    }
};
struct SpanKeyHash {
    size_t operator()(const SpanKey& k) const {
        size_t h = std::hash<const void*>()(k.surface);
        for (int v : {k.x, k.y, k.w, k.h})
            h ^= static_cast<size_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};
struct SpanStore {
    std::unordered_map<SpanKey, PixelTarget::Spans, SpanKeyHash> spans;
    unsigned generation = 0;
    // The last one asked for: runs of the same sprite (bullets) skip the lookup.
    SpanKey lastKey{nullptr, 0, 0, 0, 0};
    // Points at a value inside the map. An unordered_map keeps its elements in place when it
    // grows, so only Clear has to reset this.
    const PixelTarget::Spans* last = nullptr;
    void Clear() {
        spans.clear();
        last = nullptr;
    }
};
SpanStore& Kept() {
    static SpanStore sStore;
    return sStore;
}

// round(v / 255) for v up to 255 * 255.
inline uint32_t Div255(uint32_t v) {
    // For v = 200 * 100 = 20000: 20128 >> 8 is 78, and (20128 + 78) >> 8 is 78, where 20000 / 255
    // is 78.4. The largest input, 65025, gives exactly 255.
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// One pixel: each channel s * a + d * (255 - a), over 255; the alpha channel takes 255 for the
// source, so it ends a + d * (255 - a) / 255 as a blend's alpha does.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, uint32_t a) {
    // Half-covering 200 over 100 with a = 128 gives 200 * 128 + 100 * 127 = 38300, which Div255
    // turns into 150. The colours are straight, not premultiplied, so the source is multiplied by
    // its alpha here.
    const uint32_t ia = 255 - a;
    const uint32_t r = Div255(((s >> 16) & 0xff) * a + ((d >> 16) & 0xff) * ia);
    const uint32_t g = Div255(((s >> 8) & 0xff) * a + ((d >> 8) & 0xff) * ia);
    const uint32_t b = Div255((s & 0xff) * a + (d & 0xff) * ia);
    const uint32_t al = Div255(255 * a + (d >> 24) * ia);
    return (al << 24) | (r << 16) | (g << 8) | b;
}

// Accepts four-byte pixels with red, green and blue in the ARGB places. The alpha mask is not
// looked at, so a surface without alpha can be a target too; BlendStretched tests the mask itself
// for its sources.
bool Takes(const SDL_Surface* s) {
    return s && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00ff0000u &&
           s->format->Gmask == 0x0000ff00u && s->format->Bmask == 0x000000ffu && s->pixels;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel, blended with their alphas (already scaled).
inline __m128i Blend2(__m128i s, __m128i d, __m128i a) {
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    // The source's alpha lanes count as 255 (see BlendPixel).
    s = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // The two products add up to at most 255 * 255, and with the 128 for rounding to 65153, so the
    // sum fits an unsigned 16-bit lane. That is why the shifts below must be the logical ones, not
    // the signed ones.
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
    v = _mm_add_epi16(v, c128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}
inline __m128i ScaleAlpha(__m128i a, __m128i m) {
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, m), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Four pixels at a time; returns how many it did (a multiple of four).
int BlendRowSse2(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha) {
    // The n % 4 pixels at the end are left alone; BlendRow sees to them using the returned count.
    int i = 0;
    const __m128i zero = _mm_setzero_si128(), amask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i mod = _mm_set1_epi16(alpha);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i sa = _mm_and_si128(s, amask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xffff) continue; // all four transparent
        // The plain store is right only without fading: an opaque pixel at alpha 128 still lets
        // the destination through, so it has to take the long way.
        if (alpha == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s); // all four opaque
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
        // Each pixel's alpha in all four of its lanes.
        __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xff), 0xff);
        __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xff), 0xff);
        if (alpha != 255) {
            alo = ScaleAlpha(alo, mod);
            ahi = ScaleAlpha(ahi, mod);
        }
        // The unpacks split the four pixels into a low and a high pair, and packing low before
        // high puts them back in their first order.
        const __m128i out = _mm_packus_epi16(Blend2(slo, dlo, alo), Blend2(shi, dhi, ahi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    return i;
}
#endif

#if defined(TAVRINE_AVX2_BLEND)
// Lets single functions use AVX2 while the rest of the program is built for a plainer processor.
// Each function with these intrinsics needs the mark, and may run only after HasAvx2 has said yes.
#define TAVRINE_AVX2 __attribute__((target("avx2")))
// round(v / 255) in each 16-bit lane, for v up to 255 * 255: (v + 128) * 257 >> 16.
TAVRINE_AVX2 inline __m256i Div255x16(__m256i v) {
    // The high half of the product is the >> 16. For v = 38300, 38428 * 257 = 9875996, whose high
    // half is 150, the same as Div255 gives, so the AVX2 and the scalar paths agree.
    return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
TAVRINE_AVX2 inline __m256i Blend4x2(__m256i s, __m256i d, __m256i a) {
    s = _mm256_or_si256(s, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a),
                                      _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}
// Eight source pixels over eight destination ones.
template <bool Faded> TAVRINE_AVX2 inline __m256i Blend8(__m256i s, __m256i d, __m256i mod) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    // Each pixel's alpha in all four of its lanes.
    __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xff), 0xff);
    __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xff), 0xff);
    if constexpr (Faded) {
        alo = Div255x16(_mm256_mullo_epi16(alo, mod));
        ahi = Div255x16(_mm256_mullo_epi16(ahi, mod));
    }
    // Unpack and pack both work inside each 128-bit half, so the pixels come out in their first
    // order with no permute across the halves.
    return _mm256_packus_epi16(Blend4x2(slo, dlo, alo), Blend4x2(shi, dhi, ahi));
}

// A whole row eight pixels at a time; the last few through masked loads and stores, so nothing
// past the row is read or written.
template <bool Faded>
TAVRINE_AVX2 inline void BlendSpanAvx2(const uint32_t* src, uint32_t* dst, int n, __m256i mod) {
    const __m256i zero = _mm256_setzero_si256(), amask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i sa = _mm256_and_si256(s, amask);
        // A mask of -1 means all 32 bytes matched, so all eight pixels have alpha 0 and the
        // destination need not even be loaded.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue; // all transparent
        if (!Faded && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, amask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s); // all opaque
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Blend8<Faded>(s, d, mod));
    }
    if (i < n) {
        // A lane is on while its number is below the count left: with 3 pixels left, lanes 0, 1
        // and 2 are all ones and the other five zero.
        const __m256i lanes =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const auto* sp = reinterpret_cast<const int*>(src + i);
        auto* dp = reinterpret_cast<int*>(dst + i);
        const __m256i s = _mm256_maskload_epi32(sp, lanes), d = _mm256_maskload_epi32(dp, lanes);
        // There are no shortcuts for the tail because the blend gives the same pixels: alpha 0
        // leaves d as it was and alpha 255 gives s. Lanes that are off load as zero and are not
        // stored.
        _mm256_maskstore_epi32(dp, lanes, Blend8<Faded>(s, d, mod));
    }
}

// An opaque row copied, the last few pixels through masked loads and stores.
TAVRINE_AVX2 inline void CopySpanAvx2(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    if (i < n) {
        const __m256i lanes =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes,
                               _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes));
    }
}

TAVRINE_AVX2 void BlendRowAvx2(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha) {
    const __m256i mod = _mm256_set1_epi16(alpha);
    // Whether to fade is settled once per row, so the unfaded kernel holds no code for scaling
    // alphas.
    if (alpha == 255)
        BlendSpanAvx2<false>(src, dst, n, mod);
    else
        BlendSpanAvx2<true>(src, dst, n, mod);
}

bool HasAvx2() {
    // The processor is asked once, on the first call; later calls read the kept answer.
    static const bool sHas = __builtin_cpu_supports("avx2");
    return sHas;
}
#endif

// The rows of one copy, as pointers.
struct CopyRows {
    const uint8_t* src = nullptr; // the first row's source
    // For source column 64 shown at column 10 this is 54, so destination column 12 reads source
    // column 66.
    int srcX = 0;                 // source column minus destination column
    uint8_t* dst = nullptr;       // the first row's destination, at column 0
    int srcPitch = 0, dstPitch = 0;
    int x0 = 0, x1 = 0, rows = 0;
    const PixelTarget::Spans::Row* spans = nullptr; // the first row's span, if known
    int spanX = 0;                                  // where span column 0 lands
    uint8_t alpha = 255;
};

// Rows of a small sprite sit a whole surface row apart, too far apart for the hardware to guess
// the next: they are asked for a few rows ahead.
inline void Touch(const uint8_t* row, int x0, int x1) {
#if defined(__SSE2__)
    // Asks for the cache lines of the first and the last pixel only, which covers a narrow row but
    // not the middle of a wide one. x1 is one past the end, hence the 4 bytes back. A prefetch is
    // only a hint and does not fault.
    _mm_prefetch(reinterpret_cast<const char*>(row + x0 * 4), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(row + x1 * 4 - 4), _MM_HINT_T0);
#else
    (void)row, (void)x0, (void)x1;
#endif
}

// Each row's visible part (span(src, dst, n, opaque) blends or copies it).
template <class Span> [[gnu::always_inline]] inline void CopyRowsWith(const CopyRows& c, Span span) {
    constexpr int kAhead = 4;
    // The main loop asks for row r + 4, so nobody would ask for the first four rows; they are
    // fetched here.
    for (int r = 0; r < std::min(c.rows, kAhead); ++r)
        Touch(c.dst + static_cast<size_t>(r) * c.dstPitch, c.x0, c.x1);
    const uint8_t* src = c.src;
    uint8_t* dst = c.dst;
    for (int r = 0; r < c.rows; ++r, src += c.srcPitch, dst += c.dstPitch) {
        if (r + kAhead < c.rows) Touch(dst + static_cast<size_t>(kAhead) * c.dstPitch, c.x0, c.x1);
        int a = c.x0, b = c.x1;
        bool opaque = false;
        if (c.spans) {
            const PixelTarget::Spans::Row& row = c.spans[r];
            // Cuts the clipped columns down to the part of the row that can be seen. With columns
            // 10 to 40, spanX 4 and a row span of 8 to 20, only columns 12 to 24 are drawn. A
            // fully transparent row has an empty span and is skipped.
            a = std::max(a, c.spanX + row.x0);
            b = std::min(b, c.spanX + row.x1);
            if (a >= b) continue;
            // The flag speaks for the whole span, so it also holds for whatever piece of it the
            // clip leaves.
            opaque = row.opaque;
        }
        span(reinterpret_cast<const uint32_t*>(src) + (a + c.srcX), reinterpret_cast<uint32_t*>(dst) + a,
             b - a, opaque);
    }
}

#if defined(TAVRINE_AVX2_BLEND)
template <bool Faded> TAVRINE_AVX2 void CopyRowsAvx2(const CopyRows& c) {
    const __m256i mod = _mm256_set1_epi16(c.alpha);
    // The lambda is a function of its own, so it needs the AVX2 mark itself before the kernels can
    // be inlined into it.
    CopyRowsWith(c, [mod](const uint32_t* s, uint32_t* d, int n, bool opaque) TAVRINE_AVX2 {
        if (!Faded && opaque)
            CopySpanAvx2(s, d, n); // a call out would lose the kernel's constants every row
        else
            BlendSpanAvx2<Faded>(s, d, n, mod);
    });
}
#endif
} // namespace

// Trims the transparent pixels off both ends of each row; columns count from rect.x. Alphas 0, 0,
// 255, 255, 0 give {2, 4, true}, while a hole or a soft pixel between the ends makes the row not
// opaque. The rectangle must lie inside a 32-bit surface with alpha in the top byte, and be no
// wider than 65535, as the columns are kept in 16 bits; SpansOf checks the bounds and the width
// before it calls this.
PixelTarget::Spans PixelTarget::Spans::Of(const SDL_Surface* argb, SDL_Rect rect) {
    Spans out;
    out.rect = rect;
    out.rows.resize(static_cast<size_t>(std::max(0, rect.h)));
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                              static_cast<size_t>(rect.y + y) * argb->pitch) +
                            rect.x;
        int x0 = 0, x1 = rect.w;
        while (x0 < x1 && (p[x0] >> 24) == 0)
            ++x0;
        while (x1 > x0 && (p[x1 - 1] >> 24) == 0)
            --x1;
        bool opaque = true;
        for (int x = x0; x < x1 && opaque; ++x)
            opaque = (p[x] >> 24) == 0xff;
        out.rows[y] = {static_cast<uint16_t>(x0), static_cast<uint16_t>(x1), opaque};
    }
    return out;
}

void PixelTarget::Bind(SDL_Renderer* renderer, SDL_Surface* surface) {
    auto& all = Targets();
    auto it = std::find_if(all.begin(), all.end(), [&](const Bound& b) { return b.renderer == renderer; });
    // A surface the kernels can't write, null among them, ends the binding, so Begin then returns
    // null for this renderer.
    if (!Takes(surface)) {
        if (it != all.end()) all.erase(it);
        return;
    }
    if (it == all.end()) it = all.insert(all.end(), Bound{renderer, surface, {}});
    it->surface = surface;
    it->target.mRenderer = renderer;
    it->target.mSurface = surface;
}

PixelTarget* PixelTarget::Begin(SDL_Renderer* renderer) {
    auto& all = Targets();
    auto it = std::find_if(all.begin(), all.end(), [&](const Bound& b) { return b.renderer == renderer; });
    // With a render target set, the renderer draws into a texture and not into the bound surface,
    // so direct drawing would land in the wrong place.
    if (it == all.end() || SDL_GetRenderTarget(renderer)) return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // Jobs are placed in whole surface pixels and know nothing of a renderer scale, so any scale
    // but 1 is refused.
    if (sx != 1 || sy != 1) return nullptr;
    PixelTarget& t = it->target;
    SDL_Rect vp{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &vp);
    const SDL_Rect bounds{0, 0, t.mSurface->w, t.mSurface->h};
    // What lies outside the surface is never written; the viewport keeps its origin.
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&vp, &bounds, &inside)) return nullptr;
    t.mViewport = {vp.x, vp.y, inside.x + inside.w - vp.x, inside.y + inside.h - vp.y};
    // Whatever the renderer has queued so far must reach the surface first, or it would later be
    // drawn over the direct copies. After this nothing is waiting, hence the cleared flag.
    SDL_RenderFlush(renderer);
    t.mQueued = false;
    t.mCopies = 0;
    return &t;
}

void PixelTarget::FinishAll() {
    for (Bound& b : Targets())
        b.target.Finish();
}

void PixelTarget::Release(SDL_Renderer* renderer) {
    auto& all = Targets();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Bound& b) { return b.renderer == renderer; }),
              all.end());
    Kept().Clear();
}

bool PixelTarget::Within(const SDL_Surface* argb, SDL_Rect r) {
    return argb && argb->pixels && r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= argb->w &&
           r.y + r.h <= argb->h;
}

// Called just before a job is recorded. Queued has already run the older jobs, so flushing here
// puts the renderer's drawing above those and below the new one.
void PixelTarget::FlushQueued() {
    if (!mQueued) return;
    SDL_RenderFlush(mRenderer);
    mQueued = false;
}

const PixelTarget::Spans* PixelTarget::SpansOf(const SDL_Surface* argb, SDL_Rect rect) {
    // Null means no spans are known, and Blend then goes over whole rows. The width limit comes
    // from the 16-bit columns of a span row.
    if (!Within(argb, rect) || rect.w > 65535) return nullptr;
    SpanStore& k = Kept();
    // Pages made again may hold other pixels at the same address and rectangle, so spans from an
    // older generation can't be matched by key.
    if (k.generation != AtlasPages::generation()) {
        k.Clear(); // the pages were made again
        k.generation = AtlasPages::generation();
    }
    const SpanKey key{argb, rect.x, rect.y, rect.w, rect.h};
    if (k.last && key == k.lastKey) return k.last;
    auto it = k.spans.find(key);
    if (it == k.spans.end()) {
        if (k.spans.size() > 16384) k.Clear();
        it = k.spans.emplace(key, Spans::Of(argb, rect)).first;
    }
    k.lastKey = key;
    k.last = &it->second;
    return k.last;
}

void PixelTarget::BlendRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha) {
    // Whole blocks go through the widest kernel there is; the last few pixels through it too, from
    // a copy padded with transparent pixels (which leave the destination as it was).
    auto padded = [&](int i, int block, int (*kernel)(const uint32_t*, uint32_t*, int, uint8_t)) {
        const int rest = n - i;
        if (rest <= 0) return;
        uint32_t s[8] = {0, 0, 0, 0, 0, 0, 0, 0}, d[8];
        for (int k = 0; k < rest; ++k)
            s[k] = src[i + k], d[k] = dst[i + k];
        kernel(s, d, block, alpha);
        for (int k = 0; k < rest; ++k)
            dst[i + k] = d[k];
    };
#if defined(TAVRINE_AVX2_BLEND)
    if (HasAvx2()) {
        BlendRowAvx2(src, dst, n, alpha);
        return;
    }
#endif
#if defined(__SSE2__)
    // With n = 10 the inner call blends 8 pixels and returns 8; padded then puts the other 2 into
    // a block of 4 and copies only those 2 back.
    padded(BlendRowSse2(src, dst, n, alpha), 4, BlendRowSse2);
#else
    (void)padded;
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i];
        uint32_t a = s >> 24;
        if (alpha != 255) a = Div255(a * alpha);
        if (a == 0) continue;
        dst[i] = a == 255 ? s : BlendPixel(s, dst[i], a);
    }
#endif
}

// Records an unscaled copy of `from` with its top left corner at x, y in the viewport; clip uses
// the same coordinates. The source's pixels are read as 32-bit ARGB. Null spans are fine and only
// cost speed.
void PixelTarget::Blend(const SDL_Surface* argb, SDL_Rect from, int x, int y, uint8_t alpha,
                        const SDL_Rect* clip, const Spans* spans) {
    if (alpha == 0 || !argb || !argb->pixels || from.w <= 0 || from.h <= 0) return;
    // Only the part of `from` inside the source is drawn, where it would have been.
    const SDL_Rect srcBounds{0, 0, argb->w, argb->h};
    SDL_Rect f;
    if (!SDL_IntersectRect(&from, &srcBounds, &f)) return;
    // If `from` starts at column -3, f starts at 0 and x moves 3 to the right, so the pixels that
    // remain stay where they belong.
    x += f.x - from.x, y += f.y - from.y;
    SDL_Rect c{0, 0, mViewport.w, mViewport.h};
    if (clip && !SDL_IntersectRect(clip, &c, &c)) return;
    Job j;
    j.x0 = std::max(x, c.x), j.y0 = std::max(y, c.y);
    j.x1 = std::min(x + f.w, c.x + c.w), j.y1 = std::min(y + f.h, c.y + c.h);
    if (j.x0 >= j.x1 || j.y0 >= j.y1) return;
    // Comes after all the early returns, so a copy that shows nothing does not force the renderer
    // to flush.
    FlushQueued();
    // Rows looks spans up by row number inside their rectangle, so they serve only when they cover
    // all of f; a part of the sprite is fine, one pixel beyond it is not.
    const bool useSpans = spans && f.x >= spans->rect.x && f.y >= spans->rect.y &&
                          f.x + f.w <= spans->rect.x + spans->rect.w &&
                          f.y + f.h <= spans->rect.y + spans->rect.h;
    j.spans = useSpans ? spans : nullptr;
    j.src = argb;
    j.f = f;
    j.x = x, j.y = y;
    j.alpha = alpha;
    mJobs.push_back(j);
    ++mCopies;
}

bool PixelTarget::Repeats(const SDL_Surface* argb, SDL_Rect from) {
    if (!Within(argb, from)) return false;
    bool sameRows = false, flatRows = false;
    ResamplePlan::Repeats(SpriteBaker::View::Of(argb), from, sameRows, flatRows);
    return sameRows || flatRows;
}

// Sets the job's visible rectangle, ends exclusive, in viewport coordinates. False means nothing
// would show, and the job must then be dropped.
bool PixelTarget::Clipped(SDL_Rect to, const SDL_Rect* clip, Job& j) const {
    if (to.w <= 0 || to.h <= 0) return false;
    SDL_Rect c{0, 0, mViewport.w, mViewport.h};
    if (clip && !SDL_IntersectRect(clip, &c, &c)) return false;
    j.x0 = std::max(to.x, c.x), j.y0 = std::max(to.y, c.y);
    j.x1 = std::min(to.x + to.w, c.x + c.w), j.y1 = std::min(to.y + to.h, c.y + c.h);
    return j.x0 < j.x1 && j.y0 < j.y1;
}

// False means the source doesn't suit this path and nothing was recorded, so the caller has to
// draw it some other way. True also covers a copy that is invisible or clipped away.
bool PixelTarget::BlendStretched(const SDL_Surface* argb, SDL_Rect from, SDL_Rect to, SDL_Color color,
                                 const SDL_Rect* clip) {
    if (!Takes(argb) || argb->format->Amask != 0xff000000u || !Within(argb, from)) return false;
    Job j;
    if (color.a == 0 || !Clipped(to, clip, j)) return true;
    FlushQueued();
    // The stretches form a pool: Finish only sets the count back to 0, and Reset readies an old
    // one for new use. Jobs keep an index, as growing the vector may move its elements.
    if (mStretchesUsed == mStretches.size()) mStretches.emplace_back();
    mStretches[mStretchesUsed].Reset(argb, from, to.w, to.h, color);
    j.stretch = static_cast<int>(mStretchesUsed++);
    j.src = argb;
    j.f = from;
    j.x = to.x, j.y = to.y;
    mJobs.push_back(j);
    ++mCopies;
    return true;
}

// Returns false and true in the same sense as BlendStretched, but draws through a resampling plan,
// with the tint and the alpha kept apart in the job.
bool PixelTarget::BlendScaled(const SDL_Surface* argb, SDL_Rect from, SDL_Rect to, SDL_Color color,
                              const SDL_Rect* clip) {
    if (!Within(argb, from)) return false;
    Job j;
    if (color.a == 0 || !Clipped(to, clip, j)) return true;
    FlushQueued();
    if (mPlansUsed == mPlans.size()) mPlans.emplace_back();
    ResamplePlan& plan = mPlans[mPlansUsed];
    plan.Reset(SpriteBaker::View::Of(argb), from, to.w, to.h, true);
    j.plan = static_cast<int>(mPlansUsed++);
    j.src = argb;
    j.f = from;
    j.x = to.x, j.y = to.y;
    j.alpha = color.a;
    j.tint = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    j.sameRows = plan.sameRows();
    j.flatRows = plan.flatRows();
    // When all rows come out alike, one row is made now and used for each destination row. Only
    // the visible columns are made: for a copy at column 10 clipped to 15 up to 40, that is plan
    // columns 5 up to 30, 25 pixels. The job keeps an offset because the buffer may move as it
    // grows.
    if (j.sameRows) {
        j.madeRow = mMadeRows.size();
        const int n = j.x1 - j.x0;
        mMadeRows.resize(j.madeRow + static_cast<size_t>(n));
        uint32_t* made = mMadeRows.data() + j.madeRow;
        plan.Row(0, j.x0 - j.x, j.x1 - j.x, made);
        // The tint's alpha is 255 here because BlendRow applies the job's alpha later; using
        // color.a as well would fade the copy twice.
        if (j.tint != 0xFFFFFFu) SpriteBaker::TintRow(made, n, false, {color.r, color.g, color.b, 255});
    }
    mJobs.push_back(j);
    ++mCopies;
    return true;
}

void PixelTarget::Fill(SDL_Rect rect, SDL_Color color, const SDL_Rect* clip) {
    AddFill(rect, color, clip, false);
}

void PixelTarget::Shade(SDL_Rect rect, SDL_Color color, const SDL_Rect* clip) {
    AddFill(rect, color, clip, true);
}

// The job's source stays null, which is how Rows tells a fill from a copy. The shade flag picks
// only the rounding: FillRow rounds the blended sum once, ShadeRow cuts each share down by itself.
void PixelTarget::AddFill(SDL_Rect rect, SDL_Color color, const SDL_Rect* clip, bool shade) {
    if (color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    SDL_Rect c{0, 0, mViewport.w, mViewport.h};
    if (clip && !SDL_IntersectRect(clip, &c, &c)) return;
    SDL_Rect r;
    if (!SDL_IntersectRect(&rect, &c, &r)) return;
    FlushQueued();
    Job j;
    j.x0 = r.x, j.y0 = r.y, j.x1 = r.x + r.w, j.y1 = r.y + r.h;
    j.color = (uint32_t(color.a) << 24) | (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    j.shade = shade;
    mJobs.push_back(j);
    ++mCopies;
}

void PixelTarget::FillRow(uint32_t color, uint32_t* dst, int n) {
    const uint32_t a = color >> 24;
    if (a == 255) {
        std::fill(dst, dst + n, color);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    // s * a + 128 per channel once, then each pixel is d * (255 - a) added and divided.
    const __m128i zero = _mm_setzero_si128();
    // The alpha byte is set to 255 before it is multiplied by a, as in BlendPixel, so that the
    // SSE2 pixels match the ones from the loop at the end.
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color | 0xff000000u)), zero);
    const __m128i sa =
        _mm_add_epi16(_mm_mullo_epi16(src, _mm_set1_epi16(static_cast<short>(a))), _mm_set1_epi16(128));
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    auto two = [&](__m128i d) {
        __m128i v = _mm_add_epi16(sa, _mm_mullo_epi16(d, ia));
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_packus_epi16(two(_mm_unpacklo_epi8(d, zero)), two(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i)
        dst[i] = BlendPixel(color, dst[i], a);
}

// Divides by 256 instead of 255 and rounds each share down. Black at a = 128 over 200 gives 200 *
// 127 >> 8 = 99, where FillRow gives 100, and an opaque destination's alpha becomes 127 + 126 =
// 253. A channel's two shares add up to at most 255, so none spills into its neighbour.
void PixelTarget::ShadeRow(uint32_t color, uint32_t* dst, int n) {
    const uint32_t a = color >> 24, ia = 255 - a;
    if (a == 255) {
        std::fill(dst, dst + n, color);
        return;
    }
    // The colour's share is the same for every pixel.
    const uint32_t sr = ((color >> 16) & 0xff) * a >> 8, sg = ((color >> 8) & 0xff) * a >> 8,
                   sb = (color & 0xff) * a >> 8, sa = 255 * a >> 8;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i share =
        _mm_set_epi16(short(sa), short(sr), short(sg), short(sb), short(sa), short(sr), short(sg), short(sb));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(ia));
    auto two = [&](__m128i d) { return _mm_add_epi16(share, _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8)); };
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_packus_epi16(two(_mm_unpacklo_epi8(d, zero)), two(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = dst[i];
        dst[i] = ((sa + ((d >> 24) * ia >> 8)) << 24) | ((sr + (((d >> 16) & 0xff) * ia >> 8)) << 16) |
                 ((sg + (((d >> 8) & 0xff) * ia >> 8)) << 8) | (sb + ((d & 0xff) * ia >> 8));
    }
}

// To be called when something is about to be queued on the renderer: the jobs recorded so far are
// drawn first, so the renderer's drawing lands on top of them.
void PixelTarget::Queued() {
    Finish();
    mQueued = true;
}

// Points at column 0 of the viewport in its row dy. Nothing is checked here; the jobs' rectangles
// have been clipped before.
uint32_t* PixelTarget::RowAt(int dy) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mSurface->pixels) +
                                       static_cast<size_t>(mViewport.y + dy) * mSurface->pitch) +
           mViewport.x;
}

void PixelTarget::ScaledRows(const Job& j, int ya, int yb) {
    ResamplePlan& plan = mPlans[static_cast<size_t>(j.plan)];
    const int n = j.x1 - j.x0;
    const SDL_Color tint{Uint8(j.tint >> 16), Uint8(j.tint >> 8), Uint8(j.tint), 255};
    if (j.sameRows) {
        for (int dy = ya; dy < yb; ++dy)
            BlendRow(mMadeRows.data() + j.madeRow, RowAt(dy) + j.x0, n, j.alpha);
        return;
    }
    // Each row is a single colour, so one pixel is resampled, tinted and faded, and FillRow
    // spreads it over the row. This skips both the resampling and the row buffer.
    if (j.flatRows) {
        for (int dy = ya; dy < yb; ++dy) {
            uint32_t c = 0;
            plan.Row(dy - j.y, j.x0 - j.x, j.x0 - j.x + 1, &c);
            if (j.tint != 0xFFFFFFu) SpriteBaker::TintRow(&c, 1, false, tint);
            uint32_t a = c >> 24;
            if (j.alpha != 255) a = Div255(a * j.alpha);
            if (a != 0) FillRow((c & 0xFFFFFFu) | (a << 24), RowAt(dy) + j.x0, n);
        }
        return;
    }
    if (mRow.size() < static_cast<size_t>(n)) mRow.resize(static_cast<size_t>(n));
    for (int dy = ya; dy < yb; ++dy) {
        // The plan counts rows and columns from the scaled copy's own corner, hence j.y and j.x
        // are taken off, while RowAt counts from the viewport's.
        plan.Row(dy - j.y, j.x0 - j.x, j.x1 - j.x, mRow.data());
        if (j.tint != 0xFFFFFFu) SpriteBaker::TintRow(mRow.data(), n, false, tint);
        BlendRow(mRow.data(), RowAt(dy) + j.x0, n, j.alpha);
    }
}

// Draws rows ya up to yb of one job, which must lie within its y0 and y1. The order of the tests
// matters: stretched and scaled jobs have a source as well, so they must be caught before the
// plain copy at the end.
void PixelTarget::Rows(const Job& j, int ya, int yb) {
    if (j.stretch >= 0) {
        BilinearBlend& b = mStretches[static_cast<size_t>(j.stretch)];
        for (int dy = ya; dy < yb; ++dy)
            b.Row(dy - j.y, j.x0 - j.x, j.x1 - j.x, RowAt(dy) + j.x0);
        return;
    }
    if (j.plan >= 0) {
        ScaledRows(j, ya, yb);
        return;
    }
    if (!j.src) {
        for (int dy = ya; dy < yb; ++dy)
            (j.shade ? ShadeRow : FillRow)(j.color, RowAt(dy) + j.x0, j.x1 - j.x0);
        return;
    }
    CopyRows c;
    // For a copy from source row 32 placed at row 100, a band that starts at row 112 begins
    // reading at source row 44.
    c.src =
        static_cast<const uint8_t*>(j.src->pixels) + static_cast<size_t>(j.f.y + (ya - j.y)) * j.src->pitch;
    c.srcX = j.f.x - j.x;
    c.srcPitch = j.src->pitch;
    c.dst = reinterpret_cast<uint8_t*>(RowAt(ya));
    c.dstPitch = mSurface->pitch;
    c.x0 = j.x0, c.x1 = j.x1;
    c.rows = yb - ya;
    if (j.spans) {
        c.spans = j.spans->rows.data() + (j.f.y + (ya - j.y) - j.spans->rect.y);
        // With spans that start at source column 64 and a copy of column 70 onwards at x = 10,
        // span column 0 lands at 4. A span starting at 8, source column 72, then begins at column
        // 12.
        c.spanX = j.x + j.spans->rect.x - j.f.x;
    }
    c.alpha = j.alpha;
#if defined(TAVRINE_AVX2_BLEND)
    if (HasAvx2()) {
        if (j.alpha == 255)
            CopyRowsAvx2<false>(c);
        else
            CopyRowsAvx2<true>(c);
        return;
    }
#endif
    CopyRowsWith(c, [alpha = j.alpha](const uint32_t* s, uint32_t* d, int n, bool opaque) {
        // Copying bytes equals blending only where the span has no soft pixel and the copy is not
        // faded.
        if (opaque && alpha == 255)
            std::memcpy(d, s, static_cast<size_t>(n) * 4);
        else
            BlendRow(s, d, n, alpha);
    });
}

void PixelTarget::Finish() {
    // The screen is larger than a core's cache: drawn a copy at a time, each sprite waits for its
    // part of the screen to come from memory. Drawn in bands of rows instead, every copy that
    // touches a band in turn (so each pixel still sees them in order), the band stays in the
    // cache from the clear to the last sprite on it.
    constexpr int kBand = 16;
    // Rounded up, so a viewport of 725 rows has 46 bands, the last of them 5 rows high.
    const int bands = (mViewport.h + kBand - 1) / kBand;
    // With under four jobs or a single band, sorting would bring little, so the jobs are drawn
    // whole in the order they came.
    if (mJobs.size() < 4 || bands <= 1) {
        for (const Job& j : mJobs)
            Rows(j, j.y0, j.y1);
        mJobs.clear();
        mPlansUsed = 0;
        mStretchesUsed = 0;
        mMadeRows.clear();
        return;
    }
    // A counting sort of jobs into bands: count per band, sum up to starts, then fill. Jobs on
    // rows 0-19, 5-9, 40-47 and 0-47 over three bands give the starts 0, 3, 5, 7 and the list 0 1
    // 3, 0 3, 2 3. Filling in job order keeps the drawing order within each band.
    mBandStart.assign(static_cast<size_t>(bands) + 1, 0);
    for (const Job& j : mJobs)
        for (int b = j.y0 / kBand; b <= (j.y1 - 1) / kBand; ++b)
            ++mBandStart[b + 1];
    for (int b = 0; b < bands; ++b)
        mBandStart[b + 1] += mBandStart[b];
    mBandJobs.resize(mBandStart[bands]);
    // The starts are needed again for drawing, so the filling moves a copy of them forward.
    mBandFill.assign(mBandStart.begin(), mBandStart.end() - 1);
    for (size_t i = 0; i < mJobs.size(); ++i)
        for (int b = mJobs[i].y0 / kBand; b <= (mJobs[i].y1 - 1) / kBand; ++b)
            mBandJobs[mBandFill[b]++] = static_cast<uint32_t>(i);
    for (int b = 0; b < bands; ++b) {
        const int ya = b * kBand, yb = ya + kBand;
        for (uint32_t k = mBandStart[b]; k < mBandStart[b + 1]; ++k) {
            const Job& j = mJobs[mBandJobs[k]];
            // A job that spans several bands is drawn piece by piece; cutting to y1 also stops the
            // last band at the job's end when the band reaches below the viewport.
            Rows(j, std::max(j.y0, ya), std::min(j.y1, yb));
        }
    }
    // These are reset together because jobs refer to plans, stretches and made rows by number; a
    // job that outlived them would pick up another's data.
    mJobs.clear();
    mPlansUsed = 0;
    mStretchesUsed = 0;
    mMadeRows.clear();
}

} // namespace tavrine
