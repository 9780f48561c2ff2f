#include "engine/render/TurnedCopy.h"

#include "engine/render/PixelMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrine {

namespace {
using pixel::Mix;

// 255 * 65536 / a, so that dividing a premultiplied channel by alpha is a multiply.
const std::array<uint32_t, 256>& Reciprocals() {
    static const std::array<uint32_t, 256> sTable = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a)
            t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return sTable;
}

inline uint32_t Straight(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 0) return 0;
    const uint32_t k = Reciprocals()[a];
    auto c = [k](uint32_t v) { return std::min<uint32_t>(255, (v * k + 0x8000u) >> 16); };
    return (a << 24) | (c((p >> 16) & 0xff) << 16) | (c((p >> 8) & 0xff) << 8) | c(p & 0xff);
}

// Memory the turned pixels are written to until their copies are done: taken in turn from one
// block, and every copy finished before the block is used again from its start. Each copy gets
// a surface of its own over its part (surfaces are kept and reshaped, never made per copy).
struct Pool {
    static constexpr size_t kBlockPixels = 256 * 1024; // a megabyte: the largest box four times over
    std::vector<uint32_t> block = std::vector<uint32_t>(kBlockPixels);
    std::vector<SDL_Surface*> surfaces;
    size_t used = 0, next = 0; // pixels of the block and surfaces taken since it was last reused
    ~Pool() {
        for (SDL_Surface* s : surfaces)
            SDL_FreeSurface(s);
    }
    SDL_Surface* Take(int w, int h) {
        const size_t need = static_cast<size_t>(w) * h;
        if (need > kBlockPixels) return nullptr;
        if (used + need > kBlockPixels) {
            PixelTarget::FinishAll();
            used = 0, next = 0;
        }
        if (next == surfaces.size()) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(block.data(), 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
            if (!s) return nullptr;
            surfaces.push_back(s);
        }
        // The surface only borrows the memory: it is pointed at this copy's part and shaped to it.
        SDL_Surface* s = surfaces[next++];
        s->pixels = block.data() + used;
        s->w = w, s->h = h, s->pitch = w * 4;
        used += need;
        return s;
    }
};
Pool& ThePool() {
    static Pool sPool;
    return sPool;
}
} // namespace

void TurnedCopy::Prepare(const SDL_Surface* argb, Source& out) {
    out.w = argb->w, out.h = argb->h;
    const int pw = out.w + 2;
    out.pixels.assign(static_cast<size_t>(pw) * (out.h + 2), 0);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        uint32_t* to = out.pixels.data() + static_cast<size_t>(y + 1) * pw + 1;
        for (int x = 0; x < out.w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            auto c = [a](uint32_t v) { return (v * a + 127) / 255; };
            to[x] = a == 0
                        ? 0
                        : (a << 24) | (c((p >> 16) & 0xff) << 16) | (c((p >> 8) & 0xff) << 8) | c(p & 0xff);
        }
    }
}

void TurnedCopy::Box(const Source& src, float degrees, int& w, int& h) {
    const float rad = degrees * static_cast<float>(M_PI) / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    const float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
    w = std::max(1, static_cast<int>(std::ceil(std::fabs(sw * cs) + std::fabs(sh * sn) - 1e-3f)));
    h = std::max(1, static_cast<int>(std::ceil(std::fabs(sw * sn) + std::fabs(sh * cs) - 1e-3f)));
}

void TurnedCopy::Turn(const Source& src, float degrees, SDL_Surface* out) {
    const float rad = degrees * static_cast<float>(M_PI) / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    const float ocx = out->w * 0.5f, ocy = out->h * 0.5f;
    // Source coordinates (of the bordered pixels) in 16.16, stepped along each row.
    const float icx = src.w * 0.5f + 0.5f, icy = src.h * 0.5f + 0.5f;
    constexpr float kOne = 65536.0f;
    const int32_t stepX = static_cast<int32_t>(std::lround(cs * kOne)),
                  stepY = static_cast<int32_t>(std::lround(-sn * kOne));
    const int pw = src.w + 2;
    const uint32_t* base = src.pixels.data();
    // A tap pair at column x needs x + 1 inside the border too.
    const uint32_t lastX = static_cast<uint32_t>(src.w), lastY = static_cast<uint32_t>(src.h);
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<size_t>(y) * out->pitch);
        const float dx = 0.5f - ocx, dy = y + 0.5f - ocy;
        int32_t fx = static_cast<int32_t>(std::lround((dx * cs + dy * sn + icx) * kOne));
        int32_t fy = static_cast<int32_t>(std::lround((-dx * sn + dy * cs + icy) * kOne));
        for (int x = 0; x < out->w; ++x, fx += stepX, fy += stepY) {
            const int32_t x0 = fx >> 16, y0 = fy >> 16;
            if (static_cast<uint32_t>(x0) > lastX || static_cast<uint32_t>(y0) > lastY) {
                row[x] = 0;
                continue;
            }
            const uint32_t* p = base + static_cast<size_t>(y0) * pw + x0;
            const uint32_t p00 = p[0], p01 = p[1], p10 = p[pw], p11 = p[pw + 1];
            if ((p00 | p01 | p10 | p11) == 0) {
                row[x] = 0;
                continue;
            }
            const uint32_t tx = (static_cast<uint32_t>(fx) >> 8) & 0xff,
                           ty = (static_cast<uint32_t>(fy) >> 8) & 0xff;
            row[x] = Straight(Mix(Mix(p00, p01, tx), Mix(p10, p11, tx), ty));
        }
    }
}

bool TurnedCopy::Draw(PixelTarget& target, const Source& src, float cx, float cy, float degrees,
                      uint8_t alpha, const SDL_Rect* clip) {
    int w, h;
    Box(src, degrees, w, h);
    if (w > kMaxSide || h > kMaxSide) return false;
    SDL_Surface* out = ThePool().Take(w, h);
    if (!out) return false;
    Turn(src, degrees, out);
    const int x = static_cast<int>(std::lround(cx - w * 0.5f)),
              y = static_cast<int>(std::lround(cy - h * 0.5f));
    target.Blend(out, {0, 0, w, h}, x, y, alpha, clip, nullptr);
    return true;
}

} // namespace tavrine
