#pragma once

// A bare scene drawn 1080 x 1920 pixels by the software renderer: one UI unit is one pixel, and a
// screen point is its UI position (world positions are those minus 540, 960).
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

namespace tavrine::test {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kW = 1080, kH = 1920;

    void SetUp() override {
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        UISystem::RegisterTypes();
        ResetWorld();
        EventSystem::CancelAll();
        EventSystem::SetSelected(nullptr);
        SceneManager::RegisterScene(91, "RenderTest", [](Scene&) {});
        SceneManager::LoadScene(91);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        UISpace::SetReferenceResolution({1080, 1920});
        UISpace::SetScreenSize(kW, kH);
    }
    void TearDown() override {
        EventSystem::CancelAll();
        ResetWorld();
        Text::ReleaseRenderer(renderer);
        TextureCache::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A plain coloured box centred at a UI position.
    static GameObject* Box(const char* name, GameObject* parent, Vector2 uiCentre, Vector2 size,
                           Color color = Color::White()) {
        GameObject* g = GameObject::Create(name, parent);
        RectTransform& rt = g->rectTransform();
        rt.sizeDelta = size;
        rt.SetPosition(UISpace::UIToWorld(uiCentre));
        g->AddComponent<Image>()->color = color;
        return g;
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        UIRenderer::DrawTo(renderer, kW, kH);
    }
    // The colour at a UI position (x right, y up from the bottom-left).
    SDL_Color At(float x, float y) const {
        int px = static_cast<int>(x), py = kH - 1 - static_cast<int>(y);
        uint32_t p = static_cast<uint32_t*>(surface->pixels)[py * (surface->pitch / 4) + px];
        return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
    }
    static bool IsRed(SDL_Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static bool IsBlue(SDL_Color c) { return c.b > 200 && c.r < 60 && c.g < 60; }
    static bool IsBlack(SDL_Color c) { return c.r < 20 && c.g < 20 && c.b < 20; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace tavrine::test
