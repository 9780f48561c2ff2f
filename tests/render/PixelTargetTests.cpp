#include "RenderFixture.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/FontCache.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/SpriteBaker.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/render/TextTextures.h"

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

// The blend written out one channel at a time, rounded to nearest.
uint32_t Expected(uint32_t s, uint32_t d, int mod) {
    const int a = (static_cast<int>(s >> 24) * mod + 127) / 255;
    if (a == 0) return d;
    auto mix = [&](int shift) {
        const int sv = shift == 24 ? 255 : Channel(s, shift);
        return static_cast<uint32_t>((sv * a + Channel(d, shift) * (255 - a) + 127) / 255) << shift;
    };
    return mix(24) | mix(16) | mix(8) | mix(0);
}

// A game-sized screen (540 x 960) drawn by the software renderer into its own surface, with the
// direct path bound or not.
class DirectDraw : public RenderFixture {
protected:
    static constexpr int kSW = 540, kSH = 960;
    void SetUp() override {
        RenderFixture::SetUp();
        screen = SDL_CreateRGBSurfaceWithFormat(0, kSW, kSH, 32, SDL_PIXELFORMAT_RGB888);
        screenRenderer = SDL_CreateSoftwareRenderer(screen);
        SDL_SetRenderDrawBlendMode(screenRenderer, SDL_BLENDMODE_BLEND);
        UISpace::SetScreenSize(kSW, kSH);
    }
    void TearDown() override {
        PixelTarget::Release(screenRenderer);
        Text::ReleaseRenderer(screenRenderer);
        SpriteDrawCache::ReleaseRenderer(screenRenderer);
        TextureCache::ReleaseRenderer(screenRenderer);
        SDL_DestroyRenderer(screenRenderer);
        SDL_FreeSurface(screen);
        RenderFixture::TearDown();
    }
    // Draws the scene twice (the second time finds bakes) and returns a copy of the screen.
    std::vector<uint32_t> Shot(bool direct, SDL_Rect viewport) {
        PixelTarget::Bind(screenRenderer, direct ? screen : nullptr);
        for (int i = 0; i < 2; ++i) {
            SDL_RenderSetViewport(screenRenderer, nullptr);
            SDL_SetRenderDrawColor(screenRenderer, 10, 12, 38, 255);
            SDL_RenderClear(screenRenderer);
            SDL_RenderSetViewport(screenRenderer, &viewport);
            SDL_Rect vp;
            SDL_RenderGetViewport(screenRenderer, &vp);
            UIRenderer::DrawTo(screenRenderer, vp.w, vp.h);
        }
        SDL_RenderSetViewport(screenRenderer, nullptr);
        SDL_RenderFlush(screenRenderer);
        const auto* p = static_cast<const uint32_t*>(screen->pixels);
        return std::vector<uint32_t>(p, p + kSW * kSH);
    }
    static Image* Sprite(const char* name, GameObject* parent, Vector2 ui) {
        GameObject* g = GameObject::Create(name, parent);
        g->rectTransform().SetPosition(UISpace::UIToWorld(ui));
        auto* image = g->AddComponent<Image>();
        image->SetSprite(name);
        image->SetNativeSize();
        return image;
    }
    SDL_Surface* screen = nullptr;
    SDL_Renderer* screenRenderer = nullptr;
};
} // namespace

TEST(PixelBlend, RowsOfEveryLengthMatchTheRoundedBlendAndLeaveTheRestAlone) {
    // Alphas 0, 255 and between, over dark and light, in rows long and short enough to reach
    // every block size and the padded tail; a faded draw scales alpha first.
    const uint32_t sources[] = {0x00ffffffu, 0xff3366ccu, 0x80ff0000u, 0x01ffffffu, 0xfe10e020u, 0x40000000u};
    const uint32_t backs[] = {0xff0a0c26u, 0xffffffffu, 0x00000000u, 0x7f808080u};
    for (int mod : {255, 128, 1})
        for (int n = 1; n <= 21; ++n) {
            std::vector<uint32_t> src(n), dst(n + 2), want(n + 2);
            for (int i = 0; i < n; ++i)
                src[i] = sources[(i * 7 + n) % 6];
            for (int i = 0; i < n + 2; ++i)
                dst[i] = want[i] = backs[(i + n) % 4];
            for (int i = 0; i < n; ++i)
                want[i] = Expected(src[i], dst[i], mod);
            PixelTarget::BlendRow(src.data(), dst.data(), n, static_cast<uint8_t>(mod));
            for (int i = 0; i < n + 2; ++i)
                ASSERT_EQ(dst[i], want[i]) << "n " << n << " pixel " << i << " alpha " << mod;
        }
    // A fill is the same blend with one colour.
    for (const uint32_t colour : sources)
        for (int n = 1; n <= 9; ++n) {
            std::vector<uint32_t> dst(n + 1), want(n + 1);
            for (int i = 0; i < n + 1; ++i)
                dst[i] = want[i] = backs[(i + n) % 4];
            for (int i = 0; i < n; ++i)
                want[i] = colour >> 24 == 0 ? dst[i] : Expected(colour, dst[i], 255);
            PixelTarget::FillRow(colour, dst.data(), n);
            for (int i = 0; i < n + 1; ++i)
                ASSERT_EQ(dst[i], want[i]) << "n " << n << " pixel " << i << " colour " << std::hex << colour;
        }
}

TEST(PixelBlend, SpansMarkTheVisibleColumnsOfEachRow) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<uint32_t*>(s->pixels);
    const int stride = s->pitch / 4;
    std::fill(p, p + stride * 3, 0u);
    p[0 * stride + 2] = p[0 * stride + 5] = 0xffffffffu; // opaque ends, a hole between
    p[1 * stride + 3] = 0x80ffffffu;                     // one half-transparent pixel
    const PixelTarget::Spans spans = PixelTarget::Spans::Of(s, {1, 0, 7, 3});
    ASSERT_EQ(spans.rows.size(), 3u);
    EXPECT_EQ(spans.rows[0].x0, 1);
    EXPECT_EQ(spans.rows[0].x1, 5);
    EXPECT_FALSE(spans.rows[0].opaque);
    EXPECT_EQ(spans.rows[1].x0, 2);
    EXPECT_EQ(spans.rows[1].x1, 3);
    EXPECT_EQ(spans.rows[2].x0, spans.rows[2].x1); // nothing to draw
    p[0 * stride + 3] = p[0 * stride + 4] = 0xff000000u;
    EXPECT_TRUE(PixelTarget::Spans::Of(s, {0, 0, 8, 1}).rows[0].opaque);
    SDL_FreeSurface(s);
}

TEST_F(DirectDraw, TheSceneLooksAsTheRendererDrawsItUpToRounding) {
    // Sprites at their own size (some cut by the screen's edges or a mask), faded, nine-sliced,
    // tinted and turned ones (baked), plain fills and text drawn by SDL in between and on top, so
    // the two kinds of draw must keep their order.
    GameObject* root = GameObject::Create("Root");
    Sprite("virus_normal_2", root, {270, 480});
    Box("fill over", root, {270, 480}, {60, 60}, {0.2f, 0.9f, 0.3f, 0.6f});
    Sprite("bullet_0_0_0", root, {280, 470}); // over the fill
    Sprite("icon_coin", root, {8, 950});
    Sprite("icon_coin", root, {535, 5});
    Image* tinted = Sprite("virus_dart_1", root, {150, 300});
    tinted->color = {1, 0.62f, 0.62f, 1};
    Image* turned = Sprite("virus_bomb_0", root, {400, 300});
    turned->rectTransform().localEulerAngles = {0, 0, 30};
    GameObject* faded = GameObject::Create("Faded", root);
    faded->AddComponent<CanvasGroup>()->alpha = 0.45f;
    Sprite("virus_cure_3", faded, {150, 700});
    Image* panel = Sprite("btn_green", root, {400, 700});
    panel->type = Image::Type::Sliced;
    panel->rectTransform().sizeDelta = {260, 90};
    GameObject* mask = Box("mask", root, {270, 150}, {100, 60}, {0, 0, 0, 0.01f});
    mask->AddComponent<RectMask2D>();
    Sprite("virus_speed_4", mask, {250, 150});
    GameObject* label = GameObject::Create("Label", root);
    label->rectTransform().sizeDelta = {200, 60};
    label->rectTransform().SetPosition(UISpace::UIToWorld({270, 480}));
    auto* text = label->AddComponent<Text>();
    text->text = "1234";
    text->font = FontCache::kBold;
    text->fontSize = 36;
    text->alignment = Text::Anchor::MiddleCenter;
    Sprite("bullet_0_0_0", root, {262, 482}); // over the text

    for (const SDL_Rect viewport : {SDL_Rect{0, 0, kSW, kSH}, SDL_Rect{60, 0, 420, kSH}}) {
        SpriteDrawCache::Clear();
        const std::vector<uint32_t> sdl = Shot(false, viewport);
        EXPECT_EQ(UIRenderer::lastDirectCount(), 0);
        SpriteDrawCache::Clear();
        const std::vector<uint32_t> direct = Shot(true, viewport);
        EXPECT_GE(UIRenderer::lastDirectCount(), 10) << "viewport x " << viewport.x;
        int worst = 0, beyond = 0;
        for (size_t i = 0; i < sdl.size(); ++i) {
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(Channel(sdl[i], shift) - Channel(direct[i], shift)));
            worst = std::max(worst, d);
            beyond += d > 3;
        }
        // The renderer's own blend divides by 256 and is up to 3 off the rounded one in each
        // layer; soft edges stacked on soft edges add up. Everywhere else they agree to 3.
        EXPECT_LE(worst, 9) << "viewport x " << viewport.x;
        EXPECT_LE(beyond, kSW * kSH / 1000) << "viewport x " << viewport.x;
    }
}

TEST_F(DirectDraw, TextsAreWrittenWithTheSpritesInTheirOrder) {
    // A panel, a label over it, a bullet over the label and a second label over the bullet; a
    // third label is drawn stretched (its scale just changed), which only the renderer can do,
    // between a panel and a bullet.
    GameObject* root = GameObject::Create("Root");
    Box("panel", root, {270, 480}, {300, 120}, {0.1f, 0.3f, 0.8f, 1});
    auto label = [&](const char* s, Vector2 at, GameObject* parent) {
        GameObject* g = GameObject::Create("Label", parent);
        g->rectTransform().sizeDelta = {240, 80};
        g->rectTransform().SetPosition(UISpace::UIToWorld(at));
        auto* text = g->AddComponent<Text>();
        text->text = s;
        text->font = FontCache::kBold;
        text->fontSize = 40;
        text->alignment = Text::Anchor::MiddleCenter;
        text->outline = true;
        text->color = {1, 0.85f, 0.2f, 1};
        return g;
    };
    label("8888", {270, 480}, root);
    Sprite("bullet_0_0_0", root, {270, 480});
    label("12", {275, 470}, root);
    Box("under", root, {270, 700}, {200, 60}, {0.6f, 0.2f, 0.3f, 1});
    GameObject* stretched = label("345", {270, 700}, root);
    Sprite("bullet_0_0_0", root, {262, 702});

    std::vector<uint32_t> shots[2];
    for (int direct = 0; direct < 2; ++direct) {
        PixelTarget::Bind(screenRenderer, direct ? screen : nullptr);
        for (float scale : {1.0f, 1.0f, 1.25f}) {
            stretched->rectTransform().localScale = {scale, scale, 1};
            SDL_SetRenderDrawColor(screenRenderer, 10, 12, 38, 255);
            SDL_RenderClear(screenRenderer);
            UIRenderer::DrawTo(screenRenderer, kSW, kSH);
        }
        SDL_RenderFlush(screenRenderer);
        const auto* p = static_cast<const uint32_t*>(screen->pixels);
        shots[direct].assign(p, p + kSW * kSH);
        // The panels, the two labels at their own size and the bullets.
        if (direct) {
            EXPECT_EQ(UIRenderer::lastDirectCount(), 6);
        }
    }
    int worst = 0;
    for (size_t i = 0; i < shots[0].size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(Channel(shots[0][i], shift) - Channel(shots[1][i], shift)));
    EXPECT_LE(worst, 9);
}

TEST_F(DirectDraw, AStretchedTextDropsItsTextureOnceItIsDrawnAtItsOwnSizeAgain) {
    PixelTarget::Bind(screenRenderer, screen);
    // Bytes the label's text leaves in the cache when it goes, after a stretched frame and then
    // some frames at its own size.
    auto leftAfter = [&](int steadyFrames) {
        GameObject* g = GameObject::Create("Label");
        g->rectTransform().sizeDelta = {240, 80};
        g->rectTransform().SetPosition(UISpace::UIToWorld({270, 480}));
        auto* text = g->AddComponent<Text>();
        text->text = "Stretch me";
        text->fontSize = 40;
        const int frames = 10 + 1 + steadyFrames;
        for (int i = 0; i < frames; ++i) {
            const float scale = i == 10 ? 1.25f : 1.0f;
            g->rectTransform().localScale = {scale, scale, 1};
            UIRenderer::DrawTo(screenRenderer, kSW, kSH);
        }
        const size_t before = TextTextures::idleBytes();
        GameObject::Destroy(g);
        test::RunFrame();
        return TextTextures::idleBytes() - before;
    };
    const size_t kept = leftAfter(0), dropped = leftAfter(TextTextures::kTextureFrames + 1);
    EXPECT_GT(dropped, 0u);
    EXPECT_EQ(kept, 2 * dropped); // the pixels and a texture made from them, then the pixels alone
}

// A sprite drawn at a size that changes every frame is resampled straight onto the screen; once
// the size holds still it is baked and copied. Both must give the same pixels, for sources of
// every kind (rows alike, rows of one colour, neither; with transparent parts), growing,
// shrinking, halved or stretched one way, tinted, faded and clipped, several to a frame.
TEST(PixelBlend, AResampledDrawIsThePixelsOfItsBakeCopiedOver) {
    constexpr int kW = 160, kH = 120;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 96, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* sp = static_cast<uint32_t*>(src->pixels);
    const int ss = src->pitch / 4;
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            uint32_t p = next();
            if (x < 32 && (p >> 29) == 0) p &= 0x00ffffffu;                     // noise with holes
            if (x >= 32 && x < 64) p = 0xc0000000u | (x * 0x030507u);           // rows alike
            if (x >= 64) p = (y % 5 == 0 ? 0u : 0xff000000u) | (y * 0x070301u); // rows of one colour
            sp[y * ss + x] = p;
        }
    const SDL_Rect froms[] = {{2, 3, 20, 16}, {34, 1, 24, 30}, {66, 2, 28, 24}};
    struct Size {
        int w, h;
    } sizes[] = {{53, 41}, {13, 9}, {10, 8}, {20, 16}, {70, 7}, {1, 30}};
    const SDL_Color colors[] = {{255, 255, 255, 255}, {255, 158, 158, 255}, {90, 200, 255, 128}};
    const SDL_Rect clip{9, 5, 120, 100};

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
    PixelTarget::Bind(r, screen);
    auto backdrop = [&] {
        auto* p = static_cast<uint32_t*>(screen->pixels);
        for (int i = 0; i < kW * kH; ++i)
            p[i] = 0xff000000u | (i * 0x010203u);
    };
    for (const SDL_Rect& from : froms)
        for (const Size& size : sizes)
            for (const SDL_Color& color : colors)
                for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
                    // Four overlapping draws, so the frame is written in bands of rows as well.
                    const SDL_Rect at[] = {{3, -4, size.w, size.h},
                                           {60, 50, size.w, size.h},
                                           {100, 90, size.w, size.h},
                                           {70, 60, size.w, size.h}};
                    backdrop();
                    PixelTarget* t = PixelTarget::Begin(r);
                    ASSERT_NE(t, nullptr);
                    for (const SDL_Rect& to : at)
                        ASSERT_TRUE(t->BlendScaled(src, from, to, color, c));
                    t->Finish();
                    const auto* p = static_cast<const uint32_t*>(screen->pixels);
                    const std::vector<uint32_t> direct(p, p + kW * kH);

                    SDL_Surface* bake =
                        SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
                    SpriteBaker::Resample(SpriteBaker::View::Of(src), from, bake, {0, 0, size.w, size.h});
                    SpriteBaker::Tint(bake, false, {color.r, color.g, color.b, 255});
                    backdrop();
                    t = PixelTarget::Begin(r);
                    for (const SDL_Rect& to : at)
                        t->Blend(bake, {0, 0, size.w, size.h}, to.x, to.y, color.a, c, nullptr);
                    t->Finish();
                    int different = 0;
                    for (int i = 0; i < kW * kH; ++i)
                        different += direct[i] != p[i];
                    EXPECT_EQ(different, 0) << "from x " << from.x << ", " << size.w << " x " << size.h
                                            << ", alpha " << int(color.a) << (c ? ", clipped" : "");
                    SDL_FreeSurface(bake);
                }
    PixelTarget::Release(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(src);
}

// A size that changes every frame is stretched bilinear in fixed point instead: within a few
// levels of the bake where the sprite is smooth (an edge of a sprite that grows or shrinks a
// little), for the sizes a pop-in or a zoom goes through, tinted and faded alike.
TEST(PixelBlend, AStretchedDrawStaysCloseToTheBake) {
    constexpr int kW = 200, kH = 200;
    // A smooth sprite: a soft round blob over a gradient, with transparent corners.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* sp = static_cast<uint32_t*>(src->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
            const uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>(255 * std::min(1.0f, (1 - d) * 4));
            sp[y * (src->pitch / 4) + x] = (a << 24) | ((x * 4) << 16) | ((y * 4) << 8) | 0x80u;
        }
    const int sizes[] = {38, 50, 64, 77, 90, 128};
    const SDL_Color colors[] = {{255, 255, 255, 255}, {255, 158, 158, 200}};
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
    PixelTarget::Bind(r, screen);
    auto* p = static_cast<uint32_t*>(screen->pixels);
    for (int size : sizes)
        for (const SDL_Color& color : colors) {
            const SDL_Rect to{20, 30, size, size};
            std::fill(p, p + kW * kH, 0xff202840u);
            PixelTarget* t = PixelTarget::Begin(r);
            ASSERT_TRUE(t->BlendStretched(src, {0, 0, 64, 64}, to, color, nullptr));
            t->Finish();
            const std::vector<uint32_t> stretched(p, p + kW * kH);
            std::fill(p, p + kW * kH, 0xff202840u);
            t = PixelTarget::Begin(r);
            ASSERT_TRUE(t->BlendScaled(src, {0, 0, 64, 64}, to, color, nullptr));
            t->Finish();
            int worst = 0;
            for (int i = 0; i < kW * kH; ++i)
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(Channel(stretched[i], shift) - Channel(p[i], shift)));
            EXPECT_LE(worst, 5) << size << " pixels, alpha " << int(color.a);
        }
    PixelTarget::Release(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(src);
}
