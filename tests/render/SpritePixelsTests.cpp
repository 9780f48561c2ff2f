#include "RenderFixture.h"

#include "engine/render/AtlasPages.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteBaker.h"
#include "engine/render/SpriteDrawCache.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

using namespace tavrine;
using test::RenderFixture;

namespace {
uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}
int MaxDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s : {0, 8, 16, 24})
        d = std::max(d, std::abs(Channel(a, s) - Channel(b, s)));
    return d;
}
} // namespace

TEST(CopySnapping, SizesThatDifferOnlyByRoundingBecomeOneToOneAndSharedEdgesStay) {
    struct Case {
        float d0, d1, s0, s1;
        bool oneToOne;
        int d, dLen; // expected destination
    } cases[] = {
        {10.4f, 58.6f, 0, 48, true, 10, 48}, // whole sprite, 49 px by rounding: sized to the sprite
        {10.6f, 58.4f, 0, 48, true, 11, 48}, // 47 px by rounding
        {0, 20, 5.4f, 24.6f, true, 0, 20},   // a piece: the source edge moves, the edges stay
        {0, 20, 5.6f, 26.4f, true, 0, 20},      {0.0f, 30.0f, 0, 20, false, 0, 30}, // really scaled
        {100.2f, 148.2f, 0, 48, true, 100, 48},                                     // already equal
    };
    for (const Case& c : cases) {
        int d, dLen, s, sLen;
        DrawContext::SnapAxis(c.d0, c.d1, c.s0, c.s1, d, dLen, s, sLen);
        EXPECT_EQ(dLen == sLen, c.oneToOne) << c.d0 << ".." << c.d1 << " from " << c.s0 << ".." << c.s1;
        EXPECT_EQ(d, c.d) << c.d0;
        EXPECT_EQ(dLen, c.dLen) << c.d0;
        EXPECT_LE(std::abs(s - c.s0), 1.0f);
        EXPECT_LE(std::abs(s + sLen - c.s1), 1.0f);
    }
}

// Resampling weighs colour by alpha, so a transparent pixel adds no colour. Enlarging both ways
// is bilinear: each target pixel mixes the four source pixels around its centre, edges clamped.
// Any other size averages the source area under each target pixel. The source is a piece of a
// larger image, as a panel's centre is a piece of its sprite.
TEST(SpriteResampling, EnlargesBilinearlyAndAveragesTheAreaOtherwise) {
    constexpr int kW = 11, kH = 9;
    std::vector<uint8_t> rgba(kW * kH * 4);
    for (int i = 0; i < kW * kH; ++i) {
        const int x = i % kW, y = i / kW;
        const bool hole = (x * 7 + y * 3) % 5 == 0;
        rgba[i * 4 + 0] = static_cast<uint8_t>(x * 23);
        rgba[i * 4 + 1] = static_cast<uint8_t>(255 - y * 27);
        rgba[i * 4 + 2] = static_cast<uint8_t>((x * y * 37) & 0xff);
        rgba[i * 4 + 3] = hole ? 0 : static_cast<uint8_t>(90 + (x + y) * 11);
    }
    const auto view = SpriteBaker::View::Rgba(rgba.data(), kW * 4);
    auto pack = [](const double acc[4], double full) {
        if (acc[3] <= 0) return uint32_t(0);
        auto c = [](double v) {
            return static_cast<uint32_t>(std::clamp(static_cast<int>(v + 0.5), 0, 255));
        };
        return (c(acc[3] / full) << 24) | (c(acc[0] / acc[3]) << 16) | (c(acc[1] / acc[3]) << 8) |
               c(acc[2] / acc[3]);
    };
    auto add = [&](double acc[4], int sx, int sy, double w) {
        const uint8_t* p = &rgba[(sy * kW + sx) * 4];
        for (int c = 0; c < 3; ++c)
            acc[c] += p[c] * w * p[3];
        acc[3] += w * p[3];
    };
    auto bilinear = [&](SDL_Rect from, int tw, int th, int x, int y) {
        const float fx = (x + 0.5f) * from.w / tw - 0.5f, fy = (y + 0.5f) * from.h / th - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - x0, ty = fy - y0;
        double acc[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k)
            add(acc, std::clamp(x0 + (k & 1), 0, from.w - 1) + from.x,
                std::clamp(y0 + (k >> 1), 0, from.h - 1) + from.y,
                ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty));
        return pack(acc, 1);
    };
    auto average = [&](SDL_Rect from, int tw, int th, int x, int y) {
        const double kx = double(from.w) / tw, ky = double(from.h) / th;
        double acc[4] = {0, 0, 0, 0};
        for (int sy = 0; sy < from.h; ++sy)
            for (int sx = 0; sx < from.w; ++sx) {
                const double wx = std::min((x + 1) * kx, sx + 1.0) - std::max(x * kx, double(sx));
                const double wy = std::min((y + 1) * ky, sy + 1.0) - std::max(y * ky, double(sy));
                if (wx > 0 && wy > 0) add(acc, sx + from.x, sy + from.y, wx * wy);
            }
        return pack(acc, kx * ky);
    };
    struct Case {
        SDL_Rect from;
        int w, h;
        bool enlarged;
    } cases[] = {
        {{0, 0, kW, kH}, 37, 29, true}, // the whole image, unevenly
        {{3, 2, 4, 3}, 120, 181, true}, // a small piece stretched far, as a panel's centre
        {{1, 4, 9, 2}, 23, 40, true},   // wide and flat
        {{0, 0, kW, kH}, 4, 3, false},  // shrunk
        {{2, 1, 6, 7}, 6, 31, false},   // as wide, stretched down: a panel's side
        {{0, 3, kW, 5}, 29, 2, false},  // stretched across, shrunk down
    };
    for (const Case& c : cases) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.w + 2, c.h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(out, nullptr);
        SDL_FillRect(out, nullptr, 0x12345678);
        SpriteBaker::Resample(view, c.from, out, {1, 1, c.w, c.h});
        int worst = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint32_t want =
                    c.enlarged ? bilinear(c.from, c.w, c.h, x, y) : average(c.from, c.w, c.h, x, y);
                worst = std::max(worst, MaxDiff(PixelAt(out, x + 1, y + 1), want));
            }
        EXPECT_LE(worst, 1) << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h << " to "
                            << c.w << "x" << c.h;
        // Nothing is written outside the target rectangle.
        EXPECT_EQ(PixelAt(out, 0, 0), 0x12345678u);
        EXPECT_EQ(PixelAt(out, c.w + 1, c.h + 1), 0x12345678u);
        SDL_FreeSurface(out);
    }
}

TEST(PngDecoding, GivesTheSamePixelsAsTheImageLibraryAndRefusesDamagedFiles) {
    Resources::SetRoot(TAVRINE_TEST_ASSETS);
    for (const char* path : {"SpriteAtlas/total.png", "Textures/bg_space.png"}) {
        auto file = Resources::Find(path);
        ASSERT_TRUE(file) << path;
        std::string error;
        PngDecoder::Pixels px = PngDecoder::Load(file->string(), error);
        ASSERT_TRUE(px) << path << ": " << error;
        SDL_Surface* raw = IMG_Load(file->string().c_str());
        ASSERT_NE(raw, nullptr);
        SDL_Surface* ref = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_EQ(px.width, ref->w);
        ASSERT_EQ(px.height, ref->h);
        int mismatched = 0;
        for (int y = 0; y < ref->h; ++y)
            mismatched +=
                std::memcmp(px.Row(y), static_cast<uint8_t*>(ref->pixels) + y * ref->pitch, ref->w * 4) != 0;
        EXPECT_EQ(mismatched, 0) << path;
        SDL_FreeSurface(ref);
    }
    // A page cut short reports why and gives no pixels.
    auto file = Resources::Find("SpriteAtlas/total.png");
    std::ifstream in(file->string(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto cut = std::filesystem::temp_directory_path() / "tavrine_cut_page.png";
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    std::string error;
    EXPECT_FALSE(PngDecoder::Load(cut.string(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(cut);
}

// The half-size window of a desktop: the atlas is made at half scale, sprites copy 1:1.
class HalfScale : public RenderFixture {
protected:
    static constexpr int kHW = 540, kHH = 960;
    void SetUp() override {
        RenderFixture::SetUp();
        half = SDL_CreateRGBSurfaceWithFormat(0, kHW, kHH, 32, SDL_PIXELFORMAT_ARGB8888);
        halfRenderer = SDL_CreateSoftwareRenderer(half);
        SDL_SetRenderDrawBlendMode(halfRenderer, SDL_BLENDMODE_BLEND);
        UISpace::SetScreenSize(kHW, kHH);
    }
    void TearDown() override {
        TextureCache::ReleaseRenderer(halfRenderer);
        SDL_DestroyRenderer(halfRenderer);
        SDL_FreeSurface(half);
        RenderFixture::TearDown();
    }
    void DrawHalf() {
        SDL_SetRenderDrawColor(halfRenderer, 0, 0, 0, 255);
        SDL_RenderClear(halfRenderer);
        UIRenderer::DrawTo(halfRenderer, kHW, kHH);
    }
    // An image of a sprite at its own size, centred at a UI position.
    Image* SpriteAt(const char* sprite, Vector2 ui) {
        GameObject* g = GameObject::Create(sprite);
        g->rectTransform().SetPosition(UISpace::UIToWorld(ui));
        auto* image = g->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetNativeSize();
        return image;
    }
    SDL_Surface* half = nullptr;
    SDL_Renderer* halfRenderer = nullptr;
};

TEST_F(HalfScale, ASpriteAtItsOwnSizeIsAnUnscaledCopyOfTheHalfSizePage) {
    Image* image = SpriteAt("icon_coin", {540, 960});
    ASSERT_NE(image->sprite(), nullptr);
    const Sprite& sprite = *image->sprite();
    AtlasPages::Source src;
    ASSERT_TRUE(AtlasPages::Get(halfRenderer, sprite, false, src));
    EXPECT_EQ(src.rect.w, sprite.rect.w / 2);
    EXPECT_EQ(src.rect.h, sprite.rect.h / 2);
    // The page holds only the scaled pixels: about a quarter of the authored page.
    EXPECT_LE(src.textureW, 2049);
    DrawHalf();
    // Every opaque pixel on screen is the page's own pixel: nothing was resampled while drawing.
    const int x0 = kHW / 2 - src.rect.w / 2, y0 = kHH / 2 - src.rect.h / 2;
    int opaque = 0, different = 0;
    for (int y = 0; y < src.rect.h; ++y)
        for (int x = 0; x < src.rect.w; ++x) {
            const uint32_t p = PixelAt(src.pixels, src.rect.x + x, src.rect.y + y);
            if ((p >> 24) != 255) continue;
            ++opaque;
            different += (PixelAt(half, x0 + x, y0 + y) & 0xffffff) != (p & 0xffffff);
        }
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(different, 0);
}

TEST_F(HalfScale, GreyIsMadePerSpriteAndAResizeMakesThePagesAgain) {
    Image* image = SpriteAt("btn_green", {540, 960});
    ASSERT_NE(image->sprite(), nullptr);
    image->SetMaterial(Material::Find("Materials/UIGrey"));
    AtlasPages::Source grey;
    ASSERT_TRUE(AtlasPages::Get(halfRenderer, *image->sprite(), true, grey));
    // The sprite alone (with a one-pixel ring), not a copy of its page.
    EXPECT_EQ(grey.textureW, grey.rect.w + 2);
    EXPECT_EQ(grey.textureH, grey.rect.h + 2);
    DrawHalf();
    const uint32_t c = PixelAt(half, kHW / 2, kHH / 2);
    EXPECT_LE(std::abs(Channel(c, 16) - Channel(c, 8)), 1);
    EXPECT_LE(std::abs(Channel(c, 8) - Channel(c, 0)), 1);

    const unsigned before = AtlasPages::generation();
    UISpace::SetScreenSize(1080, 1920);
    AtlasPages::Source full;
    ASSERT_TRUE(AtlasPages::Get(renderer, *image->sprite(), false, full));
    EXPECT_NE(AtlasPages::generation(), before);
    EXPECT_EQ(full.rect.w, image->sprite()->rect.w);
}

TEST_F(HalfScale, BakedDrawsMatchWhatTheRendererWouldHaveDrawn) {
    // Each case draws a sprite once through the bake cache and once as the renderer's own
    // modulated, scaled, turned or mirrored copy of the same page pixels.
    struct Case {
        const char* name;
        Color color;
        Vector2 scale;
        float turn;
        int tolerance; // per channel: resampling differs at the edges
        float share;   // of the sprite's pixels allowed beyond it
    } cases[] = {
        {"hurt flash", {1, 0.62f, 0.62f, 1}, {1, 1}, 0, 2, 0}, // the blitters round blends differently
        {"smaller", Color::White(), {0.6f, 0.6f}, 0, 40, 0.1f},
        {"mirrored", Color::White(), {-1, 1}, 0, 0, 0},
        {"turned", Color::White(), {1, 1}, 30, 60, 0.1f},
    };
    for (const Case& c : cases) {
        test::ResetWorld();
        SceneManager::LoadScene(91);
        SpriteDrawCache::Clear();
        Image* image = SpriteAt("virus_normal_2", {540, 960});
        ASSERT_NE(image->sprite(), nullptr);
        image->color = c.color;
        image->rectTransform().localScale = {c.scale.x, c.scale.y, 1};
        image->rectTransform().localEulerAngles = {0, 0, c.turn};
        DrawHalf(); // drawn directly: it may be a one-off
        EXPECT_EQ(SpriteDrawCache::count(), 0u) << c.name;
        DrawHalf(); // the same draw again is baked
        EXPECT_GT(SpriteDrawCache::count(), 0u) << c.name;
        SDL_Surface* baked = SDL_ConvertSurfaceFormat(half, SDL_PIXELFORMAT_ARGB8888, 0);

        AtlasPages::Source src;
        ASSERT_TRUE(AtlasPages::Get(halfRenderer, *image->sprite(), false, src));
        SDL_SetRenderDrawColor(halfRenderer, 0, 0, 0, 255);
        SDL_RenderClear(halfRenderer);
        const SDL_Color mod = DrawContext::ToSDL(c.color);
        SDL_SetTextureColorMod(src.texture, mod.r, mod.g, mod.b);
        const float w = src.rect.w * std::fabs(c.scale.x), h = src.rect.h * std::fabs(c.scale.y);
        const SDL_FRect d{kHW / 2.0f - w / 2, kHH / 2.0f - h / 2, w, h};
        // The screen's y runs down, so a turn of the transform is a counter-clockwise copy.
        SDL_RenderCopyExF(halfRenderer, src.texture, &src.rect, &d, -c.turn, nullptr,
                          c.scale.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(src.texture, 255, 255, 255);
        int beyond = 0;
        for (int y = 0; y < kHH; y += 1)
            for (int x = 0; x < kHW; x += 1) {
                beyond += MaxDiff(PixelAt(baked, x, y), PixelAt(half, x, y)) > c.tolerance;
            }
        EXPECT_LE(beyond, c.share * src.rect.w * src.rect.h + 0.5f) << c.name;
        SDL_FreeSurface(baked);
    }
}

// The main screen coming back after a battle found its stretched panels pushed out of the cache
// and baked sixty of them in one frame. Each frame bakes a share; the rest are drawn directly
// until their turn, and in a few frames every one is baked.
TEST_F(HalfScale, ManyNewBakesAreSpreadOverFrames) {
    SpriteDrawCache::Clear();
    constexpr int kSprites = 40;
    long pixels = 0;
    for (int i = 0; i < kSprites; ++i) {
        Image* image = SpriteAt("btn_green", {100.0f + (i % 8) * 120, 200.0f + (i / 8) * 300});
        image->color = {1, 1, 1 - i * 0.01f, 1}; // each a bake of its own
        const Vector2 size = image->rectTransform().sizeDelta *= 1.5f;
        pixels += std::lround(size.x * kHW / 1080) * std::lround(size.y * kHW / 1080);
    }
    ASSERT_GT(pixels, 2 * SpriteDrawCache::kBakePixelsPerFrame);
    DrawHalf();
    EXPECT_EQ(SpriteDrawCache::count(), 0u);
    size_t last = 0;
    for (int frame = 0; frame < 20 && SpriteDrawCache::count() < kSprites; ++frame) {
        DrawHalf();
        const size_t baked = SpriteDrawCache::count();
        EXPECT_GT(baked, last);
        EXPECT_LE((baked - last) * (pixels / kSprites), SpriteDrawCache::kBakePixelsPerFrame * 11 / 10);
        last = baked;
    }
    EXPECT_EQ(SpriteDrawCache::count(), static_cast<size_t>(kSprites));
}

// A panel bigger than a frame's share of baking cost its whole bake in one frame. It is made in
// bands of rows over a few frames, drawn directly until done, and then drawn from the bake: whole,
// with no band missing or shifted, as the renderer would draw it.
TEST_F(HalfScale, ABigPanelIsBakedInBandsOverFramesAndThenDrawnWhole) {
    SpriteDrawCache::Clear();
    Image* image = SpriteAt("btn_green", {540, 960});
    image->rectTransform().sizeDelta = {900, 760};
    const long pixels = 450L * 380;
    ASSERT_GT(pixels, SpriteDrawCache::kBakePixelsPerFrame * 5 / 4);
    DrawHalf(); // first sight: drawn directly
    SDL_Surface* direct = SDL_ConvertSurfaceFormat(half, SDL_PIXELFORMAT_ARGB8888, 0);
    int frames = 0;
    do {
        DrawHalf();
        ++frames;
    } while (SpriteDrawCache::unfinished() > 0 && frames < 20);
    EXPECT_EQ(SpriteDrawCache::unfinished(), 0u);
    EXPECT_GE(frames, 2) << "made in one frame";
    EXPECT_LE(frames, pixels / SpriteDrawCache::kBakePixelsPerFrame + 1);
    DrawHalf();
    int beyond = 0, drawn = 0, badRows = 0;
    for (int y = 0; y < kHH; ++y) {
        int rowBeyond = 0;
        for (int x = 0; x < kHW; ++x) {
            rowBeyond += MaxDiff(PixelAt(direct, x, y), PixelAt(half, x, y)) > 40;
            drawn += (PixelAt(half, x, y) & 0xffffff) != 0;
        }
        beyond += rowBeyond;
        badRows += rowBeyond > 20; // a band edge: a row missing or shifted
    }
    EXPECT_LE(beyond, pixels / 20);
    EXPECT_EQ(badRows, 0);
    EXPECT_GT(drawn, pixels / 2);
    SDL_FreeSurface(direct);
}

// The software renderer copies a texture's pixels: the page was held twice, once for the bakes
// and once in its texture. It is held once, and survives the renderer that holds it.
TEST_F(HalfScale, APageIsHeldOnceAndOutlivesTheRendererHoldingIt) {
    TextureCache::Clear();
    SpriteAt("icon_coin", {540, 960});
    SpriteAt("btn_green", {540, 500})->color = {1, 0.8f, 0.8f, 1}; // baked from the page's pixels
    DrawHalf();
    DrawHalf();
    EXPECT_EQ(AtlasPages::pixelBytes(), 0u);
    const uint32_t coin = PixelAt(half, kHW / 2, kHH / 2), button = PixelAt(half, kHW / 2, kHH - 250);
    EXPECT_NE(coin & 0xFFFFFF, 0u);

    TextureCache::ReleaseRenderer(halfRenderer);
    EXPECT_GT(AtlasPages::pixelBytes(), 0u); // back in memory of its own
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, kHW, kHH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* otherRenderer = SDL_CreateSoftwareRenderer(other);
    for (int frame = 0; frame < 2; ++frame) {
        SDL_SetRenderDrawColor(otherRenderer, 0, 0, 0, 255);
        SDL_RenderClear(otherRenderer);
        UIRenderer::DrawTo(otherRenderer, kHW, kHH);
    }
    EXPECT_EQ(PixelAt(other, kHW / 2, kHH / 2), coin);
    EXPECT_EQ(PixelAt(other, kHW / 2, kHH - 250), button);
    EXPECT_EQ(AtlasPages::pixelBytes(), 0u);
    TextureCache::ReleaseRenderer(otherRenderer);
    SDL_DestroyRenderer(otherRenderer);
    SDL_FreeSurface(other);
}

TEST_F(HalfScale, PagesMadeAheadAreUsedOnlyAtTheScaleTheyWereMadeFor) {
    int nativeW = 0;
    for (const int width : {1080, kHW}) {
        TextureCache::Clear();
        UISpace::SetScreenSize(kHW, kHH);
        AtlasPages::Prefetch("SpriteAtlas/total");
        UISpace::SetScreenSize(width, width * 16 / 9); // the window changed before the first frame
        auto atlas = SpriteAtlas::Load("SpriteAtlas/total");
        const Sprite* coin = atlas ? atlas->GetSprite("icon_coin") : nullptr;
        ASSERT_NE(coin, nullptr);
        AtlasPages::Source src;
        ASSERT_TRUE(AtlasPages::Get(width == kHW ? halfRenderer : renderer, *coin, false, src));
        EXPECT_EQ(src.rect.w, coin->rect.w * width / 1080) << width;
        if (width == 1080) nativeW = src.textureW; // made afresh at full size, not the half-size pages
        EXPECT_EQ(src.textureW, width == 1080 ? nativeW : (nativeW + 1) / 2) << width;
    }
}

// Fed far more bakes than its budget holds, the cache stays within it by dropping the oldest, and
// every sprite is still drawn with its own tint: no bake is drawn from memory another now uses.
TEST_F(HalfScale, BakesBeyondTheBudgetStayWithinItAndDrawTheSamePicture) {
    constexpr int kSprites = 24;
    for (int i = 0; i < kSprites; ++i) {
        // Two sizes of bake, so the freed room comes in pieces as well.
        Image* image =
            SpriteAt(i % 3 ? "btn_green" : "icon_coin", {140.0f + (i % 4) * 260, 160.0f + (i / 4) * 300});
        image->color = {1, 0.98f - i * 0.02f, 0.97f - i * 0.03f, 1}; // each a bake of its own
    }
    SpriteDrawCache::SetBudget(SpriteDrawCache::kBudgetBytes);
    for (int frame = 0; frame < 20; ++frame)
        DrawHalf();
    ASSERT_EQ(SpriteDrawCache::count(), static_cast<size_t>(kSprites));
    SDL_Surface* roomy = SDL_ConvertSurfaceFormat(half, SDL_PIXELFORMAT_ARGB8888, 0);
    const size_t perBake = SpriteDrawCache::bytes() / kSprites;

    SpriteDrawCache::SetBudget(perBake * 5 + perBake / 2);
    size_t bakedFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        DrawHalf();
        EXPECT_LE(SpriteDrawCache::bytes(), SpriteDrawCache::budget());
        EXPECT_LT(SpriteDrawCache::count(), kSprites / 2u);
        bakedFrames += SpriteDrawCache::count() > 0;
        int differing = 0;
        for (int y = 0; y < kHH; ++y)
            for (int x = 0; x < kHW; ++x)
                differing += MaxDiff(PixelAt(half, x, y), PixelAt(roomy, x, y)) > 2; // blend rounding
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    EXPECT_GT(bakedFrames, 20u); // the small cache kept baking, not just drawing directly
    SDL_FreeSurface(roomy);
    SpriteDrawCache::SetBudget(SpriteDrawCache::kBudgetBytes);
}

// A view kept hidden between shows found its bakes dropped by the draws in between and made them
// all again every time it showed. An image that keeps its bakes finds them still there.
TEST_F(HalfScale, KeptBakesOutlastTheRoomMadeForOthers) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        SpriteDrawCache::SetBudget(SpriteDrawCache::kBudgetBytes); // empty
        test::ResetWorld();
        SceneManager::LoadScene(91);
        Image* probe = SpriteAt("btn_green", {300, 300});
        probe->rectTransform().sizeDelta *= 1.5f;
        probe->keepBakes = keep;
        DrawHalf();
        DrawHalf();
        ASSERT_EQ(SpriteDrawCache::count(), 1u);
        SpriteDrawCache::SetBudget(SpriteDrawCache::bytes() * 6); // drops it: baked again below
        DrawHalf();
        DrawHalf();
        ASSERT_EQ(SpriteDrawCache::count(), 1u);
        probe->gameObject()->SetActive(false);
        // Meanwhile others fill the cache several times over.
        std::vector<Image*> others;
        for (int i = 0; i < 24; ++i) {
            Image* image = SpriteAt("btn_green", {140.0f + (i % 4) * 260, 160.0f + (i / 4) * 300});
            image->rectTransform().sizeDelta *= 1.5f;
            image->color = {1, 0.98f - i * 0.02f, 0.97f - i * 0.03f, 1}; // each a bake of its own
            others.push_back(image);
        }
        for (int frame = 0; frame < 20; ++frame)
            DrawHalf();
        for (Image* image : others)
            image->gameObject()->SetActive(false);
        probe->gameObject()->SetActive(true);
        const size_t before = SpriteDrawCache::count();
        for (int frame = 0; frame < 3; ++frame)
            DrawHalf();
        EXPECT_EQ(SpriteDrawCache::count() - before, keep ? 0u : 1u); // not kept: made again
    }
    SpriteDrawCache::SetBudget(SpriteDrawCache::kBudgetBytes);
}

// A panel popping in is drawn at a new size every frame. Each of its nine pieces is written
// straight into the screen's pixels (none through the renderer's scaled copy, none baked for a
// single frame), and the first frame at a size looks as that size does once baked.
TEST_F(HalfScale, APanelResizedEveryFrameIsDrawnStraightToThePixelsAndAsItsBakesDrawIt) {
    SpriteDrawCache::Clear();
    PixelTarget::Bind(halfRenderer, half);
    Image* image = SpriteAt("panel_bg", {540, 960});
    ASSERT_NE(image->sprite(), nullptr);
    ASSERT_TRUE(image->sprite()->hasBorder());
    image->type = Image::Type::Sliced;
    for (int frame = 0; frame < 6; ++frame) {
        image->rectTransform().sizeDelta = {480.0f + 14 * frame, 600.0f + 18 * frame};
        DrawHalf();
        EXPECT_EQ(UIRenderer::lastDirectCount(), 9) << "frame " << frame;
        EXPECT_EQ(SpriteDrawCache::count(), 0u) << "frame " << frame;
    }
    SDL_Surface* direct = SDL_ConvertSurfaceFormat(half, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int frame = 0; frame < 5; ++frame) // the size held still for a few frames
        DrawHalf();
    EXPECT_GT(SpriteDrawCache::count(), 0u) << "a size held still is baked";
    int worst = 0;
    for (int y = 0; y < kHH; ++y)
        for (int x = 0; x < kHW; ++x)
            worst = std::max(worst, MaxDiff(PixelAt(direct, x, y), PixelAt(half, x, y)));
    EXPECT_LE(worst, 1); // the repeating rows of its middle and edges made once: rounding apart
    SDL_FreeSurface(direct);
    PixelTarget::Release(halfRenderer);
}

// A view made ahead and kept hidden (faded out, as views wait to fade in) bakes its stretched,
// tinted and filled pieces before it opens, within each frame's share of baking, and a panel
// bigger than that share in bands. Its first shown frame then bakes nothing and draws only copies:
// it looks exactly as the frames after it, where a view opened cold is drawn directly first and
// baked over the next frames.
TEST_F(HalfScale, AViewMadeAheadBakesWhileHiddenAndOpensWithCopiesOnly) {
    PixelTarget::Bind(halfRenderer, half);
    for (bool bigPanel : {false, true}) {
        SCOPED_TRACE(bigPanel ? "a panel past a frame's share" : "many pieces");
        test::ResetWorld();
        SceneManager::LoadScene(91);
        SpriteDrawCache::Clear();
        GameObject* view = GameObject::Create("Ahead");
        view->rectTransform().sizeDelta = {1080, 1920};
        auto* fade = view->AddComponent<CanvasGroup>();
        fade->alpha = 0;
        auto piece = [view](const char* sprite, Vector2 at, Vector2 size, Color color) {
            GameObject* g = GameObject::Create(sprite, view);
            g->rectTransform().anchoredPosition = at;
            g->rectTransform().sizeDelta = size;
            auto* image = g->AddComponent<Image>();
            image->SetSprite(sprite);
            image->color = color;
            return image;
        };
        long pixels = 0; // to bake, at half scale
        if (bigPanel) {
            piece("panel_bg", {0, 100}, {900, 760}, Color::White())->type = Image::Type::Sliced;
            pixels = 450L * 380;
        } else {
            for (int i = 0; i < 12; ++i) {
                piece("btn_green", {-360.0f + (i % 4) * 240, -600.0f + (i / 4) * 300}, {220.0f + i * 4, 260},
                      {1, 1 - i * 0.05f, 1, 1})
                    ->type = Image::Type::Sliced;
                pixels += (110L + i * 2) * 130;
            }
            Image* bar = piece("btn_green", {0, 700}, {700, 90}, {0.8f, 0.8f, 1, 1});
            bar->type = Image::Type::Filled;
            bar->fillMethod = Image::FillMethod::Horizontal;
            bar->fillAmount = 0.6f;
            piece("icon_coin", {400, 500}, {150, 150}, Color::White()); // enlarged
        }
        ASSERT_GT(pixels, SpriteDrawCache::kBakePixelsPerFrame * 5 / 4);
        view->SetActive(false);
        UIRenderer::PrepareAhead(view);

        int frames = 0;
        for (size_t before = 0; frames < 30 && UIRenderer::preparing() > 0; ++frames) {
            DrawHalf();
            // A band's whole bake is taken when its first rows are made.
            if (!bigPanel) {
                EXPECT_LE(SpriteDrawCache::bytes() - before, SpriteDrawCache::kBakePixelsPerFrame * 4u);
            }
            before = SpriteDrawCache::bytes();
        }
        EXPECT_EQ(UIRenderer::preparing(), 0u);
        EXPECT_GE(frames, 2) << "all baked in one frame";
        EXPECT_EQ(SpriteDrawCache::unfinished(), 0u);

        view->SetActive(true);
        fade->alpha = 1;
        const size_t baked = SpriteDrawCache::count();
        EXPECT_GT(baked, 0u);
        DrawHalf();
        SDL_Surface* first = SDL_ConvertSurfaceFormat(half, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int frame = 0; frame < SpriteDrawCache::kSteadyFrames; ++frame) {
            DrawHalf();
            EXPECT_EQ(SpriteDrawCache::count(), baked) << "baked on shown frame " << frame + 2;
        }
        int different = 0;
        for (int y = 0; y < kHH; ++y)
            for (int x = 0; x < kHW; ++x)
                different += PixelAt(first, x, y) != PixelAt(half, x, y);
        EXPECT_EQ(different, 0);
        SDL_FreeSurface(first);
    }
    PixelTarget::Release(halfRenderer);
}
