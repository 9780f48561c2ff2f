#include "engine/render/ScaledCopy.h"

#include "engine/render/DrawContext.h"
#include "engine/render/PixelMath.h"

#include <algorithm>
#include <cmath>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define TAVRINE_SCALE_AVX2 1
#define TAVRINE_AVX2 __attribute__((target("avx2")))
#endif

namespace tavrine {

// Four neighbouring output pixels: the eight source pixels from `first` hold both pixels each of
// them blends (at index[2k] and index[2k + 1]), with their shares as 16-bit lanes in the order the
// blend unpacks them.
struct ScaledCopy::Scratch::Block {
    int first = 0;
    int32_t index[8];
    int16_t weightLo[16]; // pixels 0 and 2
    int16_t weightHi[16]; // pixels 1 and 3
};
ScaledCopy::Scratch::Scratch() = default;
ScaledCopy::Scratch::~Scratch() = default;

namespace {
using pixel::Mix;

// Where pixel i of n stretched from len source pixels starting at s samples: the first of the two
// pixels it blends and the second one's share (0..256). The edges repeat.
inline void Map(int i, int n, int s, int len, int& p, uint32_t& w) {
    const float u = (static_cast<float>(i) + 0.5f) * static_cast<float>(len) / static_cast<float>(n) - 0.5f;
    if (u <= 0 || len == 1) {
        p = s, w = 0;
        return;
    }
    if (u >= static_cast<float>(len - 1)) {
        p = s + len - 1, w = 0;
        return;
    }
    const int k = static_cast<int>(u);
    p = s + k;
    w = static_cast<uint32_t>(std::lround((u - static_cast<float>(k)) * 256.0f));
}

inline const uint32_t* RowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<size_t>(y) * s->pitch);
}
} // namespace

ScaledCopy::~ScaledCopy() {
    Release();
}

void ScaledCopy::Release() {
    if (!mOut) return;
    if (mPending) PixelTarget::FinishAll(); // a copy of it may still be waiting to be written
    SDL_FreeSurface(mOut);
    mOut = nullptr;
    mPending = false;
    mSpans = {};
}

namespace {
#if defined(TAVRINE_SCALE_AVX2)
bool HasAvx2() {
    static const bool sHas = __builtin_cpu_supports("avx2");
    return sHas;
}

// The blocks for columns and weights; false when a block's pixels lie further apart than eight
// source pixels hold (shrunk to less than half).
bool MakeBlocks(const std::vector<int>& columns, const std::vector<uint16_t>& weights, int xa,
                std::vector<ScaledCopy::Scratch::Block>& blocks) {
    const size_t n = columns.size() / 4;
    blocks.resize(n);
    for (size_t b = 0; b < n; ++b) {
        ScaledCopy::Scratch::Block& k = blocks[b];
        k.first = columns[b * 4] - xa;
        for (size_t j = 0; j < 4; ++j) {
            const int d = columns[b * 4 + j] - xa - k.first;
            if (d + 1 > 7) return false;
            k.index[j * 2] = d, k.index[j * 2 + 1] = d + 1;
            const int16_t w = static_cast<int16_t>(weights[b * 4 + j]), v = static_cast<int16_t>(256 - w);
            int16_t* lanes = (j % 2 == 0 ? k.weightLo : k.weightHi) + (j / 2) * 8;
            for (int c = 0; c < 4; ++c)
                lanes[c] = v, lanes[c + 4] = w;
        }
    }
    return true;
}

// Blends two source rows into `mixed`, eight pixels at a time.
TAVRINE_AVX2 void DownAvx2(const uint32_t* r0, const uint32_t* r1, uint32_t* mixed, int n, uint32_t w) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wb = _mm256_set1_epi16(static_cast<int16_t>(w)),
                  wa = _mm256_set1_epi16(static_cast<int16_t>(256 - w));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + x));
        const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wa),
                                            _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wb));
        const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wa),
                                            _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wb));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + x),
                            _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8)));
    }
    for (; x < n; ++x)
        mixed[x] = Mix(r0[x], r1[x], w);
}

// Four output pixels per block, each the blend of two neighbouring pixels of `mixed`.
TAVRINE_AVX2 void AcrossAvx2(const uint32_t* mixed, const ScaledCopy::Scratch::Block* blocks, size_t n,
                             uint32_t* dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i order = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    for (size_t b = 0; b < n; ++b) {
        const ScaledCopy::Scratch::Block& k = blocks[b];
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mixed + k.first));
        // a0 b0 a1 b1 | a2 b2 a3 b3
        const __m256i pairs =
            _mm256_permutevar8x32_epi32(eight, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.index)));
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairs, zero),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.weightLo)));
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pairs, zero),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.weightHi)));
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_shuffle_epi32(lo, 0x4E)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_shuffle_epi32(hi, 0x4E)), 8);
        // p0 p0 p1 p1 | p2 p2 p3 p3
        const __m256i out = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + b * 4), _mm256_castsi256_si128(out));
    }
}
#endif
} // namespace

void ScaledCopy::Sample(const SDL_Surface* src, SDL_Rect from, int toW, int toH, int ox, int oy,
                        SDL_Surface* out, Scratch& scratch) {
    const int ow = out->w, oh = out->h;
    if (ow <= 0 || oh <= 0 || from.w <= 0 || from.h <= 0 || toW <= 0 || toH <= 0) return;
    std::vector<int>& columns = scratch.columns;
    std::vector<uint16_t>& weights = scratch.weights;
    columns.resize(static_cast<size_t>(ow));
    weights.resize(static_cast<size_t>(ow));
    for (int i = 0; i < ow; ++i) {
        int p;
        uint32_t w;
        Map(ox + i, toW, from.x, from.w, p, w);
        columns[static_cast<size_t>(i)] = p;
        weights[static_cast<size_t>(i)] = static_cast<uint16_t>(w);
    }
    // Each output row blends two source rows over the columns it reads, then across; one more
    // pixel repeats the last for the right edge, and eight more let a block read past it.
    const int xa = columns.front();
    const int xb = std::min(columns.back() + 1, from.x + from.w - 1);
    const int span = xb - xa + 1;
    scratch.row.assign(static_cast<size_t>(span) + 9, 0);
#if defined(TAVRINE_SCALE_AVX2)
    const bool wide = HasAvx2() && MakeBlocks(columns, weights, xa, scratch.blocks);
#endif
    for (int j = 0; j < oh; ++j) {
        int q;
        uint32_t wy;
        Map(oy + j, toH, from.y, from.h, q, wy);
        const uint32_t* r0 = RowOf(src, q) + xa;
        const uint32_t* r1 = RowOf(src, std::min(q + 1, from.y + from.h - 1)) + xa;
        uint32_t* mixed = scratch.row.data();
        uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                    static_cast<size_t>(j) * out->pitch);
        int i = 0;
#if defined(TAVRINE_SCALE_AVX2)
        if (wide) {
            if (wy == 0)
                std::copy(r0, r0 + span, mixed);
            else
                DownAvx2(r0, r1, mixed, span, wy);
            mixed[span] = mixed[span - 1];
            AcrossAvx2(mixed, scratch.blocks.data(), scratch.blocks.size(), dst);
            i = static_cast<int>(scratch.blocks.size()) * 4;
        } else
#endif
        {
            if (wy == 0)
                std::copy(r0, r0 + span, mixed);
            else
                for (int x = 0; x < span; ++x)
                    mixed[x] = Mix(r0[x], r1[x], wy);
            mixed[span] = mixed[span - 1];
        }
        for (; i < ow; ++i) {
            const int c = columns[static_cast<size_t>(i)] - xa;
            dst[i] = Mix(mixed[c], mixed[c + 1], weights[static_cast<size_t>(i)]);
        }
    }
}

bool ScaledCopy::Draw(const DrawContext& ctx, Rect dst, SDL_FRect src, SDL_Color color,
                      const SDL_Surface* pixels) {
    if (!ctx.target || !pixels || !pixels->pixels || (color.r & color.g & color.b) != 255 ||
        std::fabs(ctx.toPixel.b) >= 1e-4f || std::fabs(ctx.toPixel.c) >= 1e-4f)
        return false;
    if (color.a == 0) return true;
    const Vector2 p0 = ctx.toPixel.Apply({dst.x, dst.y});
    const Vector2 p1 = ctx.toPixel.Apply({dst.x + dst.width, dst.y + dst.height});
    if (p1.x < p0.x || p1.y > p0.y) return false; // mirrored (local y goes up, pixels down)
    // The same edges as the software renderer's copy would have.
    SDL_Rect d, s;
    DrawContext::SnapAxis(p0.x, p1.x, src.x, src.x + src.w, d.x, d.w, s.x, s.w);
    DrawContext::SnapAxis(p1.y, p0.y, src.y, src.y + src.h, d.y, d.h, s.y, s.h);
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return true;
    if (d.w == s.w && d.h == s.h) return false; // a plain copy
    if (s.x < 0 || s.y < 0 || s.x + s.w > pixels->w || s.y + s.h > pixels->h) return false;
    SDL_Rect shown{0, 0, ctx.screenW, ctx.screenH};
    if (ctx.clipped && !SDL_IntersectRect(&ctx.clip, &shown, &shown)) return true;
    if (!SDL_IntersectRect(&d, &shown, &shown)) return true;
    if (mPending) PixelTarget::FinishAll(); // the last copy of mOut is written before it changes
    mPending = false;
    if (mOut && (mOut->w != shown.w || mOut->h != shown.h)) Release();
    if (!mOut) {
        mOut = SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!mOut) return false;
        mSpans.rect = {0, 0, shown.w, shown.h};
        mSpans.rows.assign(static_cast<size_t>(shown.h),
                           PixelTarget::Spans::Row{0, static_cast<uint16_t>(shown.w), true});
    }
    Sample(pixels, s, d.w, d.h, shown.x - d.x, shown.y - d.y, mOut, mScratch);
    ctx.target->Blend(mOut, {0, 0, shown.w, shown.h}, shown.x, shown.y, color.a, nullptr, &mSpans);
    mPending = true;
    return true;
}

} // namespace tavrine
