#include "RenderFixture.h"

#include "engine/render/PixelTarget.h"
#include "engine/render/SpriteBaker.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/render/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace tavrine;
using test::RenderFixture;

namespace {
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}
uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<size_t>(y) * s->pitch)[x];
}
} // namespace

// Turned as it is drawn, a sprite looks as its turned bake does: the same box, and the same
// pixels up to rounding (colours compared as they show, times their alpha).
TEST(TurnedCopyTurn, MatchesTheBakersTurn) {
    // A soft-edged disc with a colour ramp and a hard notch: edges, gradients and holes.
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 41, 29, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(sprite, nullptr);
    for (int y = 0; y < sprite->h; ++y)
        for (int x = 0; x < sprite->w; ++x) {
            const float dx = (x - 20) / 20.0f, dy = (y - 14) / 14.0f, r = std::sqrt(dx * dx + dy * dy);
            const int a = x > 30 && y < 8 ? 0 : std::clamp(static_cast<int>((1.1f - r) * 600), 0, 255);
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sprite->pixels) + y * sprite->pitch)[x] =
                static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(x * 6) << 16 |
                static_cast<uint32_t>(y * 8) << 8 | static_cast<uint32_t>(255 - x * 5);
        }
    TurnedCopy::Source source;
    TurnedCopy::Prepare(sprite, source);
    for (float degrees : {0.0f, 17.0f, 45.0f, 90.0f, 200.5f, -33.0f}) {
        SDL_Surface* baked = SpriteBaker::Turn(sprite, degrees, false, false);
        ASSERT_NE(baked, nullptr);
        int w, h;
        TurnedCopy::Box(source, degrees, w, h);
        ASSERT_EQ(w, baked->w) << degrees;
        ASSERT_EQ(h, baked->h) << degrees;
        SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        TurnedCopy::Turn(source, degrees, turned);
        int worstAlpha = 0, worstColour = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = PixelAt(baked, x, y), b = PixelAt(turned, x, y);
                worstAlpha = std::max(worstAlpha, std::abs(Channel(a, 24) - Channel(b, 24)));
                for (int shift : {0, 8, 16})
                    worstColour = std::max(worstColour, std::abs(Channel(a, shift) * Channel(a, 24) -
                                                                 Channel(b, shift) * Channel(b, 24)) /
                                                            255);
            }
        EXPECT_LE(worstAlpha, 2) << degrees;
        EXPECT_LE(worstColour, 2) << degrees;
        SDL_FreeSurface(turned);
        SDL_FreeSurface(baked);
    }
    SDL_FreeSurface(sprite);
}

class TurnedSprites : public RenderFixture {
protected:
    void DrawIntoPixels() {
        PixelTarget::Bind(renderer, surface);
        if (PixelTarget* t = PixelTarget::Begin(renderer)) t->Fill({0, 0, kW, kH}, {0, 0, 0, 255}, nullptr);
        UIRenderer::DrawTo(renderer, kW, kH);
        if (PixelTarget* t = PixelTarget::Begin(renderer)) t->Finish();
        PixelTarget::Bind(renderer, nullptr);
    }
};

// A virus spinning a degree and a half a frame (as blades do) met a new angle step every frame:
// each step went through the renderer's own turned copy, or was baked for the one frame it showed,
// pushing other bakes out. Now one bake of it unturned serves every angle, and each frame writes
// it turned into the pixels; once it stops, its angle is baked as before.
TEST_F(TurnedSprites, ASpinningSpriteIsBakedOnceAndTurnedAsItIsDrawn) {
    SpriteDrawCache::Clear();
    GameObject* g = GameObject::Create("Blade");
    g->rectTransform().SetPosition(UISpace::UIToWorld({540, 960}));
    auto* image = g->AddComponent<Image>();
    image->SetSprite("virus_normal_2");
    ASSERT_NE(image->sprite(), nullptr);
    image->SetNativeSize();
    RectTransform& rt = g->rectTransform();
    rt.localScale = {0.6f, 0.6f, 1};
    float angle = 10;
    for (int frame = 0; frame < 60; ++frame) {
        rt.localEulerAngles = {0, 0, angle};
        angle += 1.5f;
        DrawIntoPixels();
        if (frame < 2) continue; // drawn once by the renderer, then baked unturned
        ASSERT_EQ(UIRenderer::lastDirectCount(), 1) << "frame " << frame;
        ASSERT_EQ(SpriteDrawCache::count(), 1u) << "frame " << frame;
        EXPECT_FALSE(IsBlack(At(540, 960))) << "frame " << frame;
    }
    // Held still (its last angle was drawn once already), the angle is baked once it has held
    // for a few frames, and copied from then on.
    for (uint64_t frame = 2; frame < SpriteDrawCache::kHeldFrames; ++frame)
        DrawIntoPixels();
    EXPECT_EQ(SpriteDrawCache::count(), 1u);
    DrawIntoPixels();
    EXPECT_EQ(SpriteDrawCache::count(), 2u);
    EXPECT_EQ(UIRenderer::lastDirectCount(), 1);
}
