/*
 * Stretches a rectangle of a surface and blends it over target rows, in integer arithmetic once
 * positions are known. Reset works out the tint and, for each target column, its two source
 * columns and their weight; Row then mixes two source rows into mMixed and reads that buffer
 * sideways through the column table. Row needs a Reset first and overwrites mMixed, so calls on
 * one object must not overlap. The SSE2 loops take pixels in pairs; the plain loops finish the
 * rest with the same rounding.
 */
#include "engine/render/BilinearBlend.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrine {

namespace {
// round(v / 255) for v up to 255 * 255.
inline uint32_t Div255(uint32_t v) {
    // Two shifts stand in for the division: v = 128 gives (256 + 1) >> 8 = 1, and v = 127 gives
    // 255 >> 8 = 0.
    v += 128;
    return (v + (v >> 8)) >> 8;
}
} // namespace

void BilinearBlend::Reset(const SDL_Surface* argb, SDL_Rect from, int toW, int toH, SDL_Color color) {
    mBase = static_cast<const uint8_t*>(argb->pixels);
    mPitch = argb->pitch;
    mFrom = from;
    mToW = std::max(0, toW);
    mToH = std::max(0, toH);
    // The tint and the fade together: each colour channel by tint x alpha, alpha by alpha.
    mMod[0] = static_cast<uint16_t>(Div255(color.b * color.a));
    mMod[1] = static_cast<uint16_t>(Div255(color.g * color.a));
    mMod[2] = static_cast<uint16_t>(Div255(color.r * color.a));
    // No colour factor exceeds this alpha factor: red 200 at alpha 128 gives 25600 / 255, rounded
    // to 100. Row's final sum relies on that to stay within 255.
    mMod[3] = color.a;
    const float kx = static_cast<float>(from.w) / std::max(1, mToW);
    mCols.resize(static_cast<size_t>(mToW));
    for (int x = 0; x < mToW; ++x) {
        // Pixel centres are mapped, not corners. With 4 columns stretched to 8, x = 1 gives fx =
        // 0.25: columns 0 and 1, t = 32. x = 0 gives -0.25, so x0 is -1 and the clamps make both
        // columns 0, repeating the edge.
        const float fx = (x + 0.5f) * kx - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx));
        const int t = std::clamp(static_cast<int>(std::lround((fx - x0) * 128)), 0, 128);
        mCols[x] = {std::clamp(x0, 0, from.w - 1), std::clamp(x0 + 1, 0, from.w - 1),
                    static_cast<int16_t>(t)};
    }
    mMixed.resize(static_cast<size_t>(from.w) * 4 + 8);
}

void BilinearBlend::Row(int y, int x0, int x1, uint32_t* dst) {
    x0 = std::max(0, x0), x1 = std::min(mToW, x1);
    if (y < 0 || y >= mToH || x0 >= x1 || mFrom.w <= 0 || mFrom.h <= 0) return;
    const float ky = static_cast<float>(mFrom.h) / mToH;
    const float fy = (y + 0.5f) * ky - 0.5f;
    const int y0 = static_cast<int>(std::floor(fy));
    const int ty = std::clamp(static_cast<int>(std::lround((fy - y0) * 128)), 0, 128);
    const uint8_t* top = mBase + static_cast<size_t>(mFrom.y + std::clamp(y0, 0, mFrom.h - 1)) * mPitch;
    const uint8_t* bottom =
        mBase + static_cast<size_t>(mFrom.y + std::clamp(y0 + 1, 0, mFrom.h - 1)) * mPitch;
    // Only the source columns the row reads are mixed.
    const int c0 = mCols[x0].left, c1 = mCols[x1 - 1].right + 1;
    // Left and right never decrease along mCols, so the first left and the last right bound what
    // is read. m starts at column c0, which is why later reads subtract it.
    int16_t* m = mMixed.data();
    // Each texel's colour weighted by its alpha (of 255), the two rows mixed with weights of 128.
    const uint32_t* tr = reinterpret_cast<const uint32_t*>(top) + mFrom.x;
    const uint32_t* br = reinterpret_cast<const uint32_t*>(bottom) + mFrom.x;
    int c = c0;
#if defined(__SSE2__)
    {
        const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128), c257 = _mm_set1_epi16(257);
        // Alpha is the top lane of each pixel. It is kept as it was, since multiplying it by
        // itself would fade translucent texels twice.
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        const __m128i wt = _mm_set1_epi16(static_cast<short>(128 - ty)),
                      wb = _mm_set1_epi16(static_cast<short>(ty));
        auto premultiplied = [&](const uint32_t* p) {
            const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff);
            const __m128i pm = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, a), c128), c257);
            return _mm_or_si128(_mm_andnot_si128(alphaLanes, pm), _mm_and_si128(alphaLanes, v));
        };
        for (; c + 2 <= c1; c += 2) {
            const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(premultiplied(tr + c), wt),
                                                _mm_mullo_epi16(premultiplied(br + c), wb));
            // The largest sum is 255 * 128 = 32640, so a signed 16-bit lane holds it and nothing
            // is rounded off before the second mix.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m + static_cast<size_t>(c - c0) * 4), mixed);
        }
    }
#endif
    for (; c < c1; ++c) {
        const uint32_t pt = tr[c], pb = br[c];
        const uint32_t at = pt >> 24, ab = pb >> 24;
        int16_t* o = m + static_cast<size_t>(c - c0) * 4;
        for (int k = 0; k < 3; ++k) {
            const uint32_t vt = Div255(((pt >> (8 * k)) & 0xff) * at),
                           vb = Div255(((pb >> (8 * k)) & 0xff) * ab);
            o[k] = static_cast<int16_t>(vt * (128 - ty) + vb * ty);
        }
        o[3] = static_cast<int16_t>(at * (128 - ty) + ab * ty);
    }
    int x = x0;
#if defined(__SSE2__)
    // Both mixes carry weights of 128, which leaves values 128 * 128 = 1 << 14 times too large;
    // this is half of that, for rounding.
    const __m128i round = _mm_set1_epi32(1 << 13);
    const __m128i mod =
        _mm_set_epi16(static_cast<short>(mMod[3]), static_cast<short>(mMod[2]), static_cast<short>(mMod[1]),
                      static_cast<short>(mMod[0]), static_cast<short>(mMod[3]), static_cast<short>(mMod[2]),
                      static_cast<short>(mMod[1]), static_cast<short>(mMod[0]));
    const __m128i c128 = _mm_set1_epi16(128), c257 = _mm_set1_epi16(257), c255 = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    auto div255 = [&](__m128i v) { return _mm_mulhi_epu16(_mm_add_epi16(v, c128), c257); };
    auto pixel = [&](const Column& k) {
        const __m128i l =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + static_cast<size_t>(k.left - c0) * 4));
        const __m128i r =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + static_cast<size_t>(k.right - c0) * 4));
        // madd pairs l with the low half of each 32-bit lane and r with the high half, so 128 - t
        // has to be the low one.
        const __m128i w = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(k.t) << 16) | (128 - k.t)));
        // l * (128 - t) + r * t per channel, then back to 0..255.
        return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(l, r), w), round), 14);
    };
    for (; x + 2 <= x1; x += 2) {
        // Two premultiplied pixels in 16-bit lanes, tinted and faded.
        const __m128i s = div255(_mm_mullo_epi16(_mm_packs_epi32(pixel(mCols[x]), pixel(mCols[x + 1])), mod));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i d =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + x - x0)), zero);
        // Over: s + d * (255 - a) / 255, alpha included.
        const __m128i out = _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(c255, a))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + x - x0), _mm_packus_epi16(out, out));
    }
#endif
    for (; x < x1; ++x) {
        const Column& k = mCols[x];
        const int16_t* l = m + static_cast<size_t>(k.left - c0) * 4;
        const int16_t* r = m + static_cast<size_t>(k.right - c0) * 4;
        uint32_t s[4];
        for (int c = 0; c < 4; ++c)
            s[c] =
                Div255(static_cast<uint32_t>((l[c] * (128 - k.t) + r[c] * k.t + (1 << 13)) >> 14) * mMod[c]);
        uint32_t& d = dst[x - x0];
        uint32_t out = 0;
        // With s[3] at 255 the old pixel drops out; at 0 it comes back unchanged.
        for (int c = 0; c < 4; ++c)
            out |= std::min<uint32_t>(255, s[c] + Div255(((d >> (8 * c)) & 0xff) * (255 - s[3]))) << (8 * c);
        d = out;
    }
}

} // namespace tavrine
