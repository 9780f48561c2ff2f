/*
 * Resamples a rectangle of four-byte pixels to another size, one target row at a time. Reset
 * chooses a way of filtering from the two sizes and Plan builds its tables; after that Row clips
 * the request and either repeats a known result or has MakeRow compute it. The filters weight
 * colour by alpha and divide it out at the end, so transparent pixels do not tint their
 * neighbours. Partly worked rows are kept between calls, so Reset must come before Row, and the
 * source pixels must stay unchanged until the last row is made.
 */
#include "engine/render/ResamplePlan.h"

#include "engine/render/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavrine {

namespace {
using pixel::Pack;
using pixel::Unpremultiply;
} // namespace

// Lists which source pixels each target pixel covers, and how much of each. For 5 pixels to 2, k
// is 2.5: target 0 takes pixels 0, 1, 2 with weights 1, 1, 0.5 and target 1 takes 2, 3, 4 with
// 0.5, 1, 1, giving start = 0, 3, 6. Weights add up to k, not 1; AreaRow divides that out.
void ResamplePlan::AreaTaps(int srcLen, int n, std::vector<int>& start, std::vector<Tap>& taps) {
    const double k = static_cast<double>(srcLen) / n;
    start.assign(n + 1, 0);
    taps.clear();
    for (int i = 0; i < n; ++i) {
        start[i] = static_cast<int>(taps.size());
        const double x0 = i * k, x1 = (i + 1) * k;
        // The small subtraction keeps a rounding error just above a whole number from adding a
        // further pixel.
        for (int c = static_cast<int>(std::floor(x0)); c < static_cast<int>(std::ceil(x1 - 1e-9)); ++c) {
            const double w = std::min(x1, c + 1.0) - std::max(x0, static_cast<double>(c));
            if (w > 1e-9) taps.push_back({std::min(c, srcLen - 1), static_cast<float>(w)});
        }
    }
    // The extra entry closes the last range, so start[i + 1] is valid for each target pixel.
    start[n] = static_cast<int>(taps.size());
}

void ResamplePlan::Repeats(const View& src, SDL_Rect from, bool& sameRows, bool& flatRows) {
    auto row = [&](int y) {
        return src.base + static_cast<size_t>(from.y + y) * src.stride + static_cast<size_t>(from.x) * 4;
    };
    // Both answers hold until a mismatch disproves them, and the scan stops once both have fallen.
    // An empty rectangle gets false for both.
    sameRows = flatRows = from.w > 0 && from.h > 0;
    for (int y = 0; y < from.h && (sameRows || flatRows); ++y) {
        const uint8_t* r = row(y);
        if (sameRows && y > 0) sameRows = std::memcmp(r, row(0), static_cast<size_t>(from.w) * 4) == 0;
        for (int x = 1; x < from.w && flatRows; ++x)
            flatRows = std::memcmp(r + static_cast<size_t>(x) * 4, r, 4) == 0;
    }
    // At this width the inner loop has nothing to compare, so flatRows would still be true.
    if (from.w == 1) flatRows = false; // a column is made as it is
}

void ResamplePlan::Reset(const View& src, SDL_Rect from, int toW, int toH, bool repeats) {
    mSrc = src;
    mFrom = from;
    mToW = std::max(0, toW);
    mToH = std::max(0, toH);
    mMixedRow = -1;
    // A zero height makes Row return at its range check, so an empty plan writes nothing.
    if (from.w <= 0 || from.h <= 0 || mToW == 0 || mToH == 0) {
        mToW = mToH = 0;
        return;
    }
    mSameRows = mFlatRows = false;
    if (repeats) Repeats(src, from, mSameRows, mFlatRows);
    // Drops the row kept from the previous plan, which Row would otherwise copy out for this one.
    mFirstRow.clear();
    // Bilinear needs growth in both directions; Area takes whatever is left, mixed cases included.
    // From 100x40, a target of 50x20 is halved, 200x80 is bilinear, and 50x80 or 200x40 goes by
    // area.
    Mode mode = Mode::Area;
    if (from.w == mToW && from.h == mToH)
        mode = Mode::Copy;
    else if (from.w == 2 * mToW && from.h == 2 * mToH)
        mode = Mode::Halve;
    else if (from.w < mToW && from.h < mToH)
        mode = Mode::Bilinear;
    if (mFlatRows && !mSameRows) {
        // One column (two when halving) filtered down the way the whole would be.
        if (!mColumn) mColumn = std::make_unique<ResamplePlan>();
        // The fields are set directly because Reset would choose a mode from the column's own
        // size, not from the whole rectangle's.
        mColumn->mSrc = src;
        mColumn->mFrom = {from.x, from.y, mode == Mode::Halve ? 2 : 1, from.h};
        mColumn->mToW = 1;
        mColumn->mToH = mToH;
        mColumn->mMixedRow = -1;
        // With both flags off, the column's Row goes straight to MakeRow and needs no column of
        // its own.
        mColumn->mSameRows = mColumn->mFlatRows = false;
        mColumn->Plan(mode);
        return;
    }
    Plan(mode);
}

void ResamplePlan::Plan(Mode mode) {
    const SDL_Rect from = mFrom;
    mMode = mode;
    if (mode == Mode::Bilinear) {
        const float kx = static_cast<float>(from.w) / mToW;
        mCols.resize(static_cast<size_t>(mToW));
        for (int x = 0; x < mToW; ++x) {
            // Maps pixel centres to pixel centres. For 2 pixels to 4, target 0 lands at -0.25, so
            // floor gives -1 and both neighbours clamp to pixel 0; target 1 lands at 0.25, a
            // quarter of the way from pixel 0 to 1.
            const float fx = (x + 0.5f) * kx - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx));
            mCols[x] = {std::clamp(x0, 0, from.w - 1) * 4, std::clamp(x0 + 1, 0, from.w - 1) * 4, fx - x0};
        }
        mMixed.resize(static_cast<size_t>(from.w) * 4);
    } else if (mode == Mode::Area) {
        AreaTaps(from.w, mToW, mXStart, mXTaps);
        AreaTaps(from.h, mToH, mYStart, mYTaps);
        mArea = (static_cast<float>(from.w) / mToW) * (static_cast<float>(from.h) / mToH);
        int span = 1;
        // Finds the most source rows one target row reads. The ring gets one slot more, so the
        // consecutive rows of one target row never share a slot.
        for (int y = 0; y < mToH; ++y)
            span = std::max(span, mYTaps[mYStart[y + 1] - 1].index - mYTaps[mYStart[y]].index + 1);
        const size_t rowFloats = static_cast<size_t>(mToW) * 4;
        mAcross.resize(rowFloats * (span + 1));
        mHeld.assign(span + 1, -1);
        mAcc.resize(rowFloats);
    }
}

const uint8_t* ResamplePlan::SourceRow(int index) const {
    return mSrc.base + static_cast<size_t>(mFrom.y + index) * mSrc.stride + static_cast<size_t>(mFrom.x) * 4;
}

void ResamplePlan::Row(int y, int x0, int x1, uint32_t* out) {
    // out[0] receives the clipped x0, not the x0 passed in.
    x0 = std::max(0, x0), x1 = std::min(mToW, x1);
    if (y < 0 || y >= mToH || x0 >= x1) return;
    if (mFlatRows && !mSameRows) {
        uint32_t c = 0;
        mColumn->Row(y, 0, 1, &c);
        std::fill(out, out + (x1 - x0), c);
        return;
    }
    if (mSameRows && y > 0) {
        if (mFirstRow.empty()) {
            // Made at full width, since later calls may ask for other columns.
            mFirstRow.resize(static_cast<size_t>(mToW));
            MakeRow(0, 0, mToW, mFirstRow.data());
        }
        std::copy(mFirstRow.begin() + x0, mFirstRow.begin() + x1, out);
        return;
    }
    MakeRow(y, x0, x1, out);
}

void ResamplePlan::MakeRow(int y, int x0, int x1, uint32_t* out) {
    const View& s = mSrc;
    switch (mMode) {
    case Mode::Copy: {
        const uint8_t* p = SourceRow(y) + static_cast<size_t>(x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4)
            *out++ = Pack(p[s.r], p[s.g], p[s.b], p[s.a]);
        return;
    }
    case Mode::Halve: {
        const uint8_t* r0 = SourceRow(2 * y) + static_cast<size_t>(x0) * 8;
        const uint8_t* r1 = r0 + s.stride;
        for (int x = x0; x < x1; ++x, r0 += 8, r1 += 8) {
            const uint8_t* p[4] = {r0, r0 + 4, r1, r1 + 4};
            int sa = 0, sr = 0, sg = 0, sb = 0;
            for (const uint8_t* q : p) {
                const int a = q[s.a];
                // One opaque pixel with red 255 beside three clear ones gives sa = 255 and sr =
                // 65025: red stays 255 and alpha becomes 64. When sa is 0 the division is skipped.
                sa += a, sr += q[s.r] * a, sg += q[s.g] * a, sb += q[s.b] * a;
            }
            *out++ =
                sa == 0 ? 0 : Pack((sr + sa / 2) / sa, (sg + sa / 2) / sa, (sb + sa / 2) / sa, (sa + 2) / 4);
        }
        return;
    }
    case Mode::Bilinear:
        return BilinearRow(y, x0, x1, out);
    case Mode::Area:
        return AreaRow(y, x0, x1, out);
    }
}

// Separable: each target row first mixes its two source rows (premultiplied), then each target
// pixel mixes two entries of that short row. A stretched panel piece is a few dozen source pixels
// wide and hundreds of target pixels: the work per target pixel stays a handful of operations.
void ResamplePlan::BilinearRow(int y, int x0, int x1, uint32_t* out) {
    const View& s = mSrc;
    // The mix covers the whole source width, so another call for the same row with different
    // columns can reuse it.
    if (mMixedRow != y) {
        const float ky = static_cast<float>(mFrom.h) / mToH;
        const float fy = (y + 0.5f) * ky - 0.5f;
        const int y0 = static_cast<int>(std::floor(fy));
        const float ty = fy - y0;
        const uint8_t* top = SourceRow(std::clamp(y0, 0, mFrom.h - 1));
        const uint8_t* bottom = SourceRow(std::clamp(y0 + 1, 0, mFrom.h - 1));
        for (int c = 0; c < mFrom.w; ++c, top += 4, bottom += 4) {
            const float wa = (1 - ty) * top[s.a], wb = ty * bottom[s.a];
            float* m = &mMixed[static_cast<size_t>(c) * 4];
            m[0] = top[s.r] * wa + bottom[s.r] * wb;
            m[1] = top[s.g] * wa + bottom[s.g] * wb;
            m[2] = top[s.b] * wa + bottom[s.b] * wb;
            m[3] = wa + wb;
        }
        mMixedRow = y;
    }
    for (int x = x0; x < x1; ++x) {
        const Column& k = mCols[x];
        const float* l = &mMixed[k.left];
        const float* r = &mMixed[k.right];
        const float u = 1 - k.t;
        *out++ = Unpremultiply(l[0] * u + r[0] * k.t, l[1] * u + r[1] * k.t, l[2] * u + r[2] * k.t,
                               l[3] * u + r[3] * k.t, 1);
    }
}

// A source row resampled across (premultiplied), kept while the target rows that read it are
// made, so a row stretched down many target rows is worked once.
const float* ResamplePlan::AcrossRow(int index) {
    const View& s = mSrc;
    const size_t rowFloats = static_cast<size_t>(mToW) * 4;
    // Rows share slots by index modulo the ring size; mHeld tells whether the slot still has this
    // row or must be refilled.
    const size_t slot = static_cast<size_t>(index) % mHeld.size();
    float* h = &mAcross[slot * rowFloats];
    if (mHeld[slot] == index) return h;
    mHeld[slot] = index;
    const uint8_t* row = SourceRow(index);
    // Works the full target width, whatever the caller clipped to, because the kept row may serve
    // a call for other columns.
    for (int x = 0; x < mToW; ++x) {
        float* a = &h[static_cast<size_t>(x) * 4];
        a[0] = a[1] = a[2] = a[3] = 0;
        for (int u = mXStart[x]; u < mXStart[x + 1]; ++u) {
            const uint8_t* p = row + static_cast<size_t>(mXTaps[u].index) * 4;
            const float w = mXTaps[u].weight * p[s.a];
            a[0] += p[s.r] * w, a[1] += p[s.g] * w, a[2] += p[s.b] * w, a[3] += w;
        }
    }
    return h;
}

void ResamplePlan::AreaRow(int y, int x0, int x1, uint32_t* out) {
    float* acc = mAcc.data() + static_cast<size_t>(x0) * 4;
    const size_t n = static_cast<size_t>(x1 - x0) * 4;
    std::fill(acc, acc + n, 0.0f);
    for (int t = mYStart[y]; t < mYStart[y + 1]; ++t) {
        const float* h = AcrossRow(mYTaps[t].index) + static_cast<size_t>(x0) * 4;
        const float wy = mYTaps[t].weight;
        for (size_t i = 0; i < n; ++i)
            acc[i] += h[i] * wy;
    }
    // The weights across and down multiply to mArea, so it is the divisor: 5x5 to 2x2 gives 2.5 *
    // 2.5 = 6.25.
    for (int x = x0; x < x1; ++x, acc += 4)
        *out++ = Unpremultiply(acc[0], acc[1], acc[2], acc[3], mArea);
}

} // namespace tavrine
