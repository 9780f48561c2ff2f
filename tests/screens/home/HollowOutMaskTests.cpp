#include "render/RenderFixture.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/PixelTarget.h"
#include "screens/home/HollowOutMask.h"

#include <vector>

namespace tavrine::test {
namespace {

class Veil : public RenderFixture {
protected:
    void TearDown() override {
        PixelTarget::Release(renderer);
        RenderFixture::TearDown();
    }
    // Every level in every channel somewhere, alpha too, so any difference in the blend shows.
    void Background() {
        for (int y = 0; y < kH; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kW; ++x)
                row[x] = (uint32_t((x + y) & 0xff) << 24) | (uint32_t(x & 0xff) << 16) |
                         (uint32_t((y * 3) & 0xff) << 8) | uint32_t((x * 5 + y) & 0xff);
        }
    }
    // The screen after the veil is drawn over the background, through SDL or straight into the pixels.
    std::vector<uint32_t> Shot(bool direct) {
        PixelTarget::Bind(renderer, direct ? surface : nullptr);
        Background();
        UIRenderer::DrawTo(renderer, kW, kH);
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> out(static_cast<size_t>(kW) * kH);
        for (int y = 0; y < kH; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * kW],
                        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch, kW * 4);
        return out;
    }
};

TEST_F(Veil, FilledStraightIntoThePixelsItLooksAsTheRendererDrawsItsTriangles) {
    GameObject* veil = GameObject::Create("Veil");
    RectTransform& vr = veil->rectTransform();
    vr.anchorMin = {0, 0};
    vr.anchorMax = {1, 1};
    vr.sizeDelta = {0, 0};
    auto* group = veil->AddComponent<CanvasGroup>();
    auto* mask = veil->AddComponent<HollowOutMask>();
    mask->color = {0.02f, 0.02f, 0.1f, 0.7f};
    GameObject* target = GameObject::Create("Target");

    struct Case {
        Vector2 centre, size; // UI pixels; size 0: no target
        float alpha;
    };
    // Hole edges between pixels and on them, a hole cut by the screen's corner, a faded veil,
    // an opaque one and none at all.
    const Case cases[] = {{{300.3f, 500.6f}, {211.4f, 97.7f}, 1}, {{540, 960}, {200, 100}, 1},
                          {{30.5f, 1900.2f}, {120.9f, 80.1f}, 1}, {{700.7f, 300.5f}, {90.5f, 333.3f}, 0.45f},
                          {{500, 800}, {64, 64}, 1.0f / 0.7f},    {{0, 0}, {0, 0}, 1}};
    for (const Case& c : cases) {
        group->alpha = c.alpha;
        if (c.size.x > 0) {
            target->rectTransform().sizeDelta = c.size;
            target->rectTransform().SetPosition(UISpace::UIToWorld(c.centre));
            mask->SetTarget(&target->rectTransform());
        } else {
            mask->SetTarget(nullptr);
        }
        const std::vector<uint32_t> sdl = Shot(false);
        const std::vector<uint32_t> direct = Shot(true);
        int differ = 0, first = -1;
        for (size_t i = 0; i < sdl.size(); ++i)
            if (sdl[i] != direct[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differ;
            }
        EXPECT_EQ(differ, 0) << "hole at " << c.centre.x << ", " << c.centre.y << ": first at pixel "
                             << first % kW << ", " << first / kW;
        // The hole shows what is under it; the veil darkens right up to its edge.
        if (c.size.x > 0 && c.centre.x > 100) {
            const int x0 = static_cast<int>(c.centre.x - c.size.x / 2) + 1;
            const int y0 = kH - static_cast<int>(c.centre.y + c.size.y / 2) + 1;
            Background();
            const auto* bg = static_cast<const uint32_t*>(surface->pixels);
            const int stride = surface->pitch / 4;
            EXPECT_EQ(direct[y0 * kW + x0], bg[y0 * stride + x0]);
            EXPECT_NE(direct[y0 * kW + x0 - 3], bg[y0 * stride + x0 - 3]);
            EXPECT_NE(direct[(y0 - 3) * kW + x0], bg[(y0 - 3) * stride + x0]);
        }
    }
}

} // namespace
} // namespace tavrine::test
