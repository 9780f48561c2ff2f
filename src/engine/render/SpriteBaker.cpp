/*
 * Resizes, edge-pads, tints and turns 32-bit ARGB surfaces, keeping no state between calls.
 * Resample leaves the scaling to a ResamplePlan that writes its rows straight into the target,
 * while Turn walks its own new surface and looks back into the source through a View. Extrude and
 * Tint change the surface in place. Resample and Tint accept a range of rows, where a negative end
 * means through the last row, so a picture can be done in bands.
 */
#include "engine/render/SpriteBaker.h"

#include "engine/render/PixelMath.h"
#include "engine/render/ResamplePlan.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// The pitch counts bytes and may exceed the width times four, so the step is made on bytes before
// the cast.
uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}
const uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<size_t>(y) * s->pitch);
}
using pixel::Pack;
using pixel::Unpremultiply;
} // namespace

SpriteBaker::View SpriteBaker::View::Of(const SDL_Surface* s) {
    // ARGB8888 words lie in memory as B, G, R, A on a little-endian machine.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        return {static_cast<const uint8_t*>(s->pixels), size_t(s->pitch), 2, 1, 0, 3};
    return {static_cast<const uint8_t*>(s->pixels), size_t(s->pitch), 1, 2, 3, 0};
}

void SpriteBaker::Resample(const View& s, SDL_Rect from, SDL_Surface* dst, SDL_Rect to, int rowBegin,
                           int rowEnd) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    const int y0 = std::max(0, rowBegin), y1 = rowEnd < 0 ? to.h : std::min(to.h, rowEnd);
    if (y0 >= y1) return;
    ResamplePlan plan;
    // Set up for the full target height even when a band is wanted, so row y means the same place
    // in every band. Nothing here clips to dst: the target rectangle must lie inside it.
    plan.Reset(s, from, to.w, to.h);
    for (int y = y0; y < y1; ++y)
        plan.Row(y, 0, to.w, Row(dst, to.y + y) + to.x);
}

// Pads r with a one-pixel ring copied from its nearest edge pixels, filling only words that are
// still 0. With r at (1,1) sized 2x2, pixel (0,0) takes (1,1) and (3,2) takes (2,2). The ring is
// clipped to the surface but the reads are clamped only to r, so r must lie inside it.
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

void SpriteBaker::Tint(SDL_Surface* s, bool grey, SDL_Color t, int rowBegin, int rowEnd) {
    for (int y = std::max(0, rowBegin), end = rowEnd < 0 ? s->h : std::min(s->h, rowEnd); y < end; ++y)
        TintRow(Row(s, y), s->w, grey, t);
}

void SpriteBaker::TintRow(uint32_t* row, int n, bool grey, SDL_Color t) {
    for (int x = 0; x < n; ++x) {
        const uint32_t p = row[x];
        int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (grey) r = g = b = Luma(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        // Alpha is carried over from p, and t.a is not used. The division rounds down: 200 tinted
        // by 128 gives 100, and 255 leaves a channel as it was.
        row[x] = (p & 0xff000000u) | Pack(r * t.r / 255, g * t.g / 255, b * t.b / 255, 0);
    }
}

// Positive degrees turn clockwise on screen, as y runs down. The caller owns the returned surface;
// it is null if none could be created.
SDL_Surface* SpriteBaker::Turn(const SDL_Surface* s, float degrees, bool flipX, bool flipY) {
    const float rad = degrees * static_cast<float>(M_PI) / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    // The small subtraction stops float error from adding a pixel: 100x50 turned by 90 degrees may
    // measure a hair over 50 wide and must stay 50.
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
        // Colour is summed times alpha, so a neighbour outside lowers the coverage without
        // darkening the edge.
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
            // Flipping after the turn is undone means the picture is mirrored first, then turned.
            if (flipX) sx = -sx;
            if (flipY) sy = -sy;
            const float fx = sx + icx - 0.5f, fy = sy + icy - 0.5f;
            // Floor, not a plain cast, because fx can be negative: -0.3 must give column -1 with
            // tx 0.7, so column 0 gets weight 0.7 and the edge fades.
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
