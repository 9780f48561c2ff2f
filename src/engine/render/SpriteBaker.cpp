#include "engine/render/SpriteBaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrine {

namespace {
uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}
const uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<size_t>(y) * s->pitch);
}
uint32_t Pack(int r, int g, int b, int a) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
// Premultiplied sums to a straight-alpha pixel; `area` is the weight of full coverage.
uint32_t Unpremultiply(float r, float g, float b, float a, float area) {
    if (a <= 0) return 0;
    auto c = [](float v) { return std::clamp(static_cast<int>(v + 0.5f), 0, 255); };
    return Pack(c(r / a), c(g / a), c(b / a), c(a / area));
}

struct Tap {
    int index;
    float weight;
};
// For each of n target pixels, the source pixels under it and how much of each.
void AreaTaps(int srcLen, int n, std::vector<int>& start, std::vector<Tap>& taps) {
    const double k = static_cast<double>(srcLen) / n;
    start.assign(n + 1, 0);
    taps.clear();
    for (int i = 0; i < n; ++i) {
        start[i] = static_cast<int>(taps.size());
        const double x0 = i * k, x1 = (i + 1) * k;
        for (int c = static_cast<int>(std::floor(x0)); c < static_cast<int>(std::ceil(x1 - 1e-9)); ++c) {
            const double w = std::min(x1, c + 1.0) - std::max(x0, static_cast<double>(c));
            if (w > 1e-9) taps.push_back({std::min(c, srcLen - 1), static_cast<float>(w)});
        }
    }
    start[n] = static_cast<int>(taps.size());
}

void Halve(const SpriteBaker::View& s, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
    for (int y = 0; y < to.h; ++y) {
        const uint8_t* r0 =
            s.base + static_cast<size_t>(from.y + 2 * y) * s.stride + static_cast<size_t>(from.x) * 4;
        const uint8_t* r1 = r0 + s.stride;
        uint32_t* out = Row(dst, to.y + y) + to.x;
        for (int x = 0; x < to.w; ++x, r0 += 8, r1 += 8) {
            const uint8_t* p[4] = {r0, r0 + 4, r1, r1 + 4};
            int sa = 0, sr = 0, sg = 0, sb = 0;
            for (const uint8_t* q : p) {
                const int a = q[s.a];
                sa += a, sr += q[s.r] * a, sg += q[s.g] * a, sb += q[s.b] * a;
            }
            out[x] =
                sa == 0 ? 0 : Pack((sr + sa / 2) / sa, (sg + sa / 2) / sa, (sb + sa / 2) / sa, (sa + 2) / 4);
        }
    }
}

// Separable: each target row first mixes its two source rows (premultiplied), then each target
// pixel mixes two entries of that short row. A stretched panel piece is a few dozen source pixels
// wide and hundreds of target pixels: the work per target pixel stays a handful of operations.
void Bilinear(const SpriteBaker::View& s, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
    const float kx = static_cast<float>(from.w) / to.w, ky = static_cast<float>(from.h) / to.h;
    struct Column {
        int left, right; // premultiplied entries of the mixed row, in floats
        float t;         // weight of the right one
    };
    std::vector<Column> cols(static_cast<size_t>(to.w));
    for (int x = 0; x < to.w; ++x) {
        const float fx = (x + 0.5f) * kx - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx));
        cols[x] = {std::clamp(x0, 0, from.w - 1) * 4, std::clamp(x0 + 1, 0, from.w - 1) * 4, fx - x0};
    }
    std::vector<float> mixed(static_cast<size_t>(from.w) * 4);
    auto row = [&](int y) {
        return s.base + static_cast<size_t>(from.y + std::clamp(y, 0, from.h - 1)) * s.stride +
               static_cast<size_t>(from.x) * 4;
    };
    for (int y = 0; y < to.h; ++y) {
        const float fy = (y + 0.5f) * ky - 0.5f;
        const int y0 = static_cast<int>(std::floor(fy));
        const float ty = fy - y0;
        const uint8_t* top = row(y0);
        const uint8_t* bottom = row(y0 + 1);
        for (int c = 0; c < from.w; ++c, top += 4, bottom += 4) {
            const float wa = (1 - ty) * top[s.a], wb = ty * bottom[s.a];
            float* m = &mixed[static_cast<size_t>(c) * 4];
            m[0] = top[s.r] * wa + bottom[s.r] * wb;
            m[1] = top[s.g] * wa + bottom[s.g] * wb;
            m[2] = top[s.b] * wa + bottom[s.b] * wb;
            m[3] = wa + wb;
        }
        uint32_t* out = Row(dst, to.y + y) + to.x;
        for (int x = 0; x < to.w; ++x) {
            const Column& k = cols[x];
            const float* l = &mixed[k.left];
            const float* r = &mixed[k.right];
            const float u = 1 - k.t;
            out[x] = Unpremultiply(l[0] * u + r[0] * k.t, l[1] * u + r[1] * k.t, l[2] * u + r[2] * k.t,
                                   l[3] * u + r[3] * k.t, 1);
        }
    }
}
} // namespace

SpriteBaker::View SpriteBaker::View::Of(const SDL_Surface* s) {
    // ARGB8888 words lie in memory as B, G, R, A on a little-endian machine.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        return {static_cast<const uint8_t*>(s->pixels), size_t(s->pitch), 2, 1, 0, 3};
    return {static_cast<const uint8_t*>(s->pixels), size_t(s->pitch), 1, 2, 3, 0};
}

void SpriteBaker::Resample(const View& s, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    if (from.w == to.w && from.h == to.h) {
        for (int y = 0; y < to.h; ++y) {
            const uint8_t* p =
                s.base + static_cast<size_t>(from.y + y) * s.stride + static_cast<size_t>(from.x) * 4;
            uint32_t* out = Row(dst, to.y + y) + to.x;
            for (int x = 0; x < to.w; ++x, p += 4)
                out[x] = Pack(p[s.r], p[s.g], p[s.b], p[s.a]);
        }
        return;
    }
    if (from.w == 2 * to.w && from.h == 2 * to.h) return Halve(s, from, dst, to);
    if (from.w < to.w && from.h < to.h) return Bilinear(s, from, dst, to);
    std::vector<int> xs, ys;
    std::vector<Tap> xt, yt;
    AreaTaps(from.w, to.w, xs, xt);
    AreaTaps(from.h, to.h, ys, yt);
    const float area = (static_cast<float>(from.w) / to.w) * (static_cast<float>(from.h) / to.h);
    std::vector<float> acc(static_cast<size_t>(to.w) * 4);
    for (int y = 0; y < to.h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int t = ys[y]; t < ys[y + 1]; ++t) {
            const uint8_t* row = s.base + static_cast<size_t>(from.y + yt[t].index) * s.stride +
                                 static_cast<size_t>(from.x) * 4;
            const float wy = yt[t].weight;
            for (int x = 0; x < to.w; ++x) {
                float* a = &acc[static_cast<size_t>(x) * 4];
                for (int u = xs[x]; u < xs[x + 1]; ++u) {
                    const uint8_t* p = row + static_cast<size_t>(xt[u].index) * 4;
                    const float w = wy * xt[u].weight * p[s.a];
                    a[0] += p[s.r] * w, a[1] += p[s.g] * w, a[2] += p[s.b] * w, a[3] += w;
                }
            }
        }
        uint32_t* out = Row(dst, to.y + y) + to.x;
        for (int x = 0; x < to.w; ++x) {
            const float* a = &acc[static_cast<size_t>(x) * 4];
            out[x] = Unpremultiply(a[0], a[1], a[2], a[3], area);
        }
    }
}

void SpriteBaker::Extrude(SDL_Surface* s, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    const int x0 = std::max(0, r.x - 1), x1 = std::min(s->w - 1, r.x + r.w);
    const int y0 = std::max(0, r.y - 1), y1 = std::min(s->h - 1, r.y + r.h);
    for (int y = y0; y <= y1; ++y) {
        const int sy = std::clamp(y, r.y, r.y + r.h - 1);
        const uint32_t* src = Row(static_cast<const SDL_Surface*>(s), sy);
        uint32_t* out = Row(s, y);
        for (int x = x0; x <= x1; ++x) {
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (!inside && out[x] == 0) out[x] = src[std::clamp(x, r.x, r.x + r.w - 1)];
        }
    }
}

void SpriteBaker::Tint(SDL_Surface* s, bool grey, SDL_Color t) {
    for (int y = 0; y < s->h; ++y) {
        uint32_t* row = Row(s, y);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (grey)
                r = g = b = Luma(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
            row[x] = (p & 0xff000000u) | Pack(r * t.r / 255, g * t.g / 255, b * t.b / 255, 0);
        }
    }
}

SDL_Surface* SpriteBaker::Turn(const SDL_Surface* s, float degrees, bool flipX, bool flipY) {
    const float rad = degrees * static_cast<float>(M_PI) / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    const int bw = static_cast<int>(std::ceil(std::fabs(w * cs) + std::fabs(h * sn) - 1e-3f));
    const int bh = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * cs) - 1e-3f));
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, bw), std::max(1, bh), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const View v = View::Of(s);
    // A pixel outside the source is transparent, so the turned edge is smooth.
    auto px = [&](int x, int y, float wgt, float acc[4]) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
        const uint8_t* p = v.base + static_cast<size_t>(y) * v.stride + static_cast<size_t>(x) * 4;
        const float wa = wgt * p[v.a];
        acc[0] += p[v.r] * wa, acc[1] += p[v.g] * wa, acc[2] += p[v.b] * wa, acc[3] += wa;
    };
    const float ocx = out->w * 0.5f, ocy = out->h * 0.5f, icx = w * 0.5f, icy = h * 0.5f;
    for (int y = 0; y < out->h; ++y) {
        uint32_t* row = Row(out, y);
        for (int x = 0; x < out->w; ++x) {
            // Back from the turned box to the source: turn the other way.
            const float dx = x + 0.5f - ocx, dy = y + 0.5f - ocy;
            float sx = dx * cs + dy * sn, sy = -dx * sn + dy * cs;
            if (flipX) sx = -sx;
            if (flipY) sy = -sy;
            const float fx = sx + icx - 0.5f, fy = sy + icy - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            const float tx = fx - x0, ty = fy - y0;
            float acc[4] = {0, 0, 0, 0};
            px(x0, y0, (1 - tx) * (1 - ty), acc);
            px(x0 + 1, y0, tx * (1 - ty), acc);
            px(x0, y0 + 1, (1 - tx) * ty, acc);
            px(x0 + 1, y0 + 1, tx * ty, acc);
            row[x] = Unpremultiply(acc[0], acc[1], acc[2], acc[3], 1);
        }
    }
    return out;
}

} // namespace tavrine
