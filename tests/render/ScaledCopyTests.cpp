#include "RenderFixture.h"

#include "engine/render/PixelTarget.h"
#include "engine/render/RawImage.h"
#include "engine/render/ScaledCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace tavrine;
using test::RenderFixture;

namespace {
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}
// The largest difference of the colour channels (and of alpha with `alpha`).
int Diff(uint32_t a, uint32_t b, bool alpha = true) {
    int d = 0;
    for (int shift : {0, 8, 16, alpha ? 24 : 16})
        d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
    return d;
}

// The game's screen (540 x 960) with the battle's backdrop: a texture larger than the screen (it
// drifts), zoomed by its scale.
class ZoomedBackdrop : public RenderFixture {
protected:
    static constexpr int kSW = 540, kSH = 960;
    void SetUp() override {
        RenderFixture::SetUp();
        screen = SDL_CreateRGBSurfaceWithFormat(0, kSW, kSH, 32, SDL_PIXELFORMAT_RGB888);
        screenRenderer = SDL_CreateSoftwareRenderer(screen);
        SDL_SetRenderDrawBlendMode(screenRenderer, SDL_BLENDMODE_BLEND);
        UISpace::SetScreenSize(kSW, kSH);
        GameObject* g = GameObject::Create("Backdrop");
        g->rectTransform().sizeDelta = {1320, 2160};
        backdrop = g->AddComponent<RawImage>();
        backdrop->texture = "Textures/bg_space";
    }
    void TearDown() override {
        PixelTarget::Release(screenRenderer);
        TextureCache::ReleaseRenderer(screenRenderer);
        SDL_DestroyRenderer(screenRenderer);
        SDL_FreeSurface(screen);
        RenderFixture::TearDown();
    }
    // One frame with the backdrop at `scale`, written into the pixels directly or through SDL.
    std::vector<uint32_t> Shot(bool direct, float scale) {
        backdrop->rectTransform().localScale = {scale, scale, 1};
        PixelTarget::Bind(screenRenderer, direct ? screen : nullptr);
        SDL_SetRenderDrawColor(screenRenderer, 10, 12, 38, 255);
        SDL_RenderClear(screenRenderer);
        UIRenderer::DrawTo(screenRenderer, kSW, kSH);
        SDL_RenderFlush(screenRenderer);
        PixelTarget::Bind(screenRenderer, nullptr);
        const auto* p = static_cast<const uint32_t*>(screen->pixels);
        return std::vector<uint32_t>(p, p + kSW * kSH);
    }
    SDL_Surface* screen = nullptr;
    SDL_Renderer* screenRenderer = nullptr;
    RawImage* backdrop = nullptr;
};
} // namespace

// While a backdrop zooms (its size changes every frame) it is drawn stretched from the texture of
// the last size it held. The software renderer stretched the whole picture into a temporary
// surface first, a screen and a half of pixels each frame; now the pixels that show are sampled
// straight into the frame, the same picture within a few levels.
TEST_F(ZoomedBackdrop, AZoomingBackdropIsSampledIntoTheFrameAsTheRendererWouldStretchIt) {
    struct Case {
        const char* name;
        float scale;
        float alpha;
    };
    const Case cases[] = {
        {"shrinking towards the screen", 0.83f, 1}, {"growing", 1.07f, 1}, {"faded", 0.9f, 0.5f}};
    for (const Case& c : cases) {
        backdrop->color.a = c.alpha;
        const std::vector<uint32_t> sdl = Shot(false, c.scale);
        const std::vector<uint32_t> direct = Shot(true, c.scale);
        EXPECT_GE(UIRenderer::lastDirectCount(), 1) << c.name;
        int worst = 0;
        long off = 0;
        for (size_t i = 0; i < sdl.size(); ++i) {
            const int d = Diff(sdl[i], direct[i], false); // the screen has no alpha
            worst = std::max(worst, d);
            off += d > 2;
        }
        EXPECT_LE(worst, 4) << c.name;
        EXPECT_LT(off, static_cast<long>(sdl.size() / 1000)) << c.name;
    }
}

// Every output pixel against bilinear sampling worked out in floating point, for stretches and
// shrinks of odd sizes (whole blocks of four and the pixels left over), a window into the middle
// of the stretched picture, and a shrink too steep for the blocks.
TEST(ScaledCopySample, MatchesBilinearSamplingOfPixelCentres) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 23, 17, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    auto* px = static_cast<uint32_t*>(src->pixels);
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x)
            px[y * (src->pitch / 4) + x] = 0xff000000u |
                                           static_cast<uint32_t>((x * 37 + y * 11) % 256) << 16 |
                                           static_cast<uint32_t>((x * x + y * 53) % 256) << 8 |
                                           static_cast<uint32_t>((x * 5 + y * y * 3) % 256);
    struct Case {
        SDL_Rect from;
        int toW, toH, ox, oy, ow, oh;
    };
    const Case cases[] = {
        {{0, 0, 23, 17}, 29, 21, 0, 0, 29, 21}, // grown
        {{2, 1, 19, 15}, 13, 11, 0, 0, 13, 11}, // shrunk
        {{1, 2, 21, 13}, 40, 27, 7, 5, 22, 15}, // grown, a window inside
        {{0, 0, 23, 17}, 7, 5, 0, 0, 7, 5},     // shrunk to less than a third
        {{5, 5, 1, 1}, 9, 9, 0, 0, 9, 9},       // one pixel
    };
    ScaledCopy::Scratch scratch;
    for (const Case& c : cases) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.ow, c.oh, 32, SDL_PIXELFORMAT_ARGB8888);
        ScaledCopy::Sample(src, c.from, c.toW, c.toH, c.ox, c.oy, out, scratch);
        auto at = [&](int x, int y) { return px[y * (src->pitch / 4) + x]; };
        auto coord = [](int i, int n, int s, int len, int& p0, int& p1, float& t) {
            float u = (i + 0.5f) * len / n - 0.5f;
            u = std::clamp(u, 0.0f, static_cast<float>(len - 1));
            p0 = s + static_cast<int>(std::floor(u));
            p1 = std::min(p0 + 1, s + len - 1);
            t = u - std::floor(u);
        };
        int worst = 0;
        for (int y = 0; y < c.oh; ++y)
            for (int x = 0; x < c.ow; ++x) {
                int x0, x1, y0, y1;
                float tx, ty;
                coord(c.ox + x, c.toW, c.from.x, c.from.w, x0, x1, tx);
                coord(c.oy + y, c.toH, c.from.y, c.from.h, y0, y1, ty);
                uint32_t want = 0;
                for (int shift : {0, 8, 16, 24}) {
                    const float top = Channel(at(x0, y0), shift) * (1 - tx) + Channel(at(x1, y0), shift) * tx;
                    const float bottom =
                        Channel(at(x0, y1), shift) * (1 - tx) + Channel(at(x1, y1), shift) * tx;
                    want |= static_cast<uint32_t>(std::lround(top * (1 - ty) + bottom * ty)) << shift;
                }
                const uint32_t got = static_cast<const uint32_t*>(out->pixels)[y * (out->pitch / 4) + x];
                worst = std::max(worst, Diff(got, want));
            }
        EXPECT_LE(worst, 2) << c.toW << "x" << c.toH << " from " << c.from.w << "x" << c.from.h;
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(src);
}
