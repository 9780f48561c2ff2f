/*
 * Builds a small UI world and draws it into a surface in memory, so that tests can look at pixels
 * or write them to a PNG without a window. The constructor registers the types, resets the world,
 * makes the surface and its renderer, and then loads a scene whose build step makes the layers and
 * the manager. Each frame first runs the engine and then draws. The object owns the surface and
 * the renderer, and the destructor lets go of everything in reverse dependency order.
 */
#pragma once

#include "app/GameScenes.h"

// A game-like UI scene for tests and shots: a UI root with the three layers, a UI manager that
// loads view templates from the built assets, and a software renderer drawing w x h pixels.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "screens/ScreenTypes.h"
#include "tables/LT.h"
#include "support/FrameDriver.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <SDL_image.h>

#include <cstdlib>
#include <string>

namespace tavrine::test {

class UiScene {
public:
    UiScene(int w, int h) {
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        RegisterGameTypes();
        RegisterScreenTypes();
        ResetWorld();
        UIUtil::Reset();
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        UISpace::SetScreenSize(w, h);
        // Shot tools draw in another language with TAVRINE_SHOT_LANGUAGE=cn.
        if (const char* tag = std::getenv("TAVRINE_SHOT_LANGUAGE")) LT::SetLanguage(tag);
        // The build callback holds this pointer, so the object must not move or go away while the
        // scene can still be loaded.
        SceneManager::RegisterScene(90, "UiTest", [this](Scene&) { Build(); });
        SceneManager::LoadScene(90);
    }
    ~UiScene() {
        // Order matters: world objects go first, then the text and texture caches give up what
        // belongs to this renderer, then the renderer itself. The surface goes last because the
        // renderer draws into it.
        ResetWorld();
        Text::ReleaseRenderer(mRenderer);
        TextureCache::ReleaseRenderer(mRenderer);
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
        UIUtil::Reset();
    }

    void Frame(double dt = 1.0 / 60) {
        RunFrame(dt);
        Draw();
    }
    void Draw() {
        SDL_SetRenderDrawColor(mRenderer, Display::kBackdrop.r, Display::kBackdrop.g, Display::kBackdrop.b,
                               255);
        SDL_RenderClear(mRenderer);
        UIRenderer::DrawTo(mRenderer, mSurface->w, mSurface->h);
    }
    bool Save(const std::string& path) { return IMG_SavePNG(mSurface, path.c_str()) == 0; }
    bool SaveCrop(const std::string& path, SDL_Rect r) {
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!part) return false;
        // Turns blending off so the blit copies colour and alpha as they are, not mixed with the
        // new, empty surface.
        SDL_SetSurfaceBlendMode(mSurface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(mSurface, &r, part, nullptr);
        bool ok = IMG_SavePNG(part, path.c_str()) == 0;
        SDL_FreeSurface(part);
        return ok;
    }
    // The colour drawn at a pixel (x right, y down from the top-left).
    SDL_Color Pixel(int x, int y) const {
        // The pitch is in bytes, so it is divided by 4 to step in pixels. There is no range check:
        // x and y must lie inside the surface. A value of 0xFF102030 comes back as r 0x10, g 0x20,
        // b 0x30, a 0xFF.
        uint32_t p = static_cast<uint32_t*>(mSurface->pixels)[y * (mSurface->pitch / 4) + x];
        return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                static_cast<Uint8>(p >> 24)};
    }

    // Both are set by Build, so they are null until the scene has loaded.
    GameObject* root = nullptr;
    GameObject* common = nullptr;
    SDL_Renderer* renderer() const { return mRenderer; }

private:
    static GameObject* Layer(const char* name, GameObject* parent) {
        GameObject* g = GameObject::Create(name, parent);
        auto& rt = g->rectTransform();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        return g;
    }
    void Build() {
        root = Layer("UIRoot", nullptr);
        GameObject* bottom = Layer("Bottom", root);
        common = Layer("Common", root);
        GameObject* top = Layer("Top", root);
        auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->bottomLayer = bottom;
        ui->commonLayer = common;
        ui->topLayer = top;
        // Maps a bare view name to its resource: SplashView becomes Prefabs/UI/View/SplashView.
        ui->loadViewFunc = [](const std::string& name) { return Prefab::Load("Prefabs/UI/View/" + name); };
    }

    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

} // namespace tavrine::test
