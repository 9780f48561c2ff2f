// One frame of 2,000 atlas sprites and 300 short outlined numbers at 540 x 960: the software
// renderer off-screen, and the accelerated one in a window where a display is available (run it
// under Xvfb; without a display that case is skipped). Counter "sprites": sprites drawn per second.
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "support/FrameDriver.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace tavrine;

namespace {
constexpr int kW = 540, kH = 960, kSprites = 2000, kTexts = 300;

void BuildScene() {
    static bool registered = false;
    if (!registered) {
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        UISystem::RegisterTypes();
        SceneManager::RegisterScene(93, "Bench", [](Scene&) {});
        registered = true;
    }
    test::ResetWorld();
    SceneManager::LoadScene(93);
    GameRandom::Seed(7);
    UISpace::SetScreenSize(kW, kH);
    static const char* kinds[] = {"normal", "dart", "bomb", "track", "speed", "defense", "vampire", "cure"};
    GameObject* field = GameObject::Create("Field");
    for (int i = 0; i < kSprites; ++i) {
        GameObject* g = GameObject::Create("Virus", field);
        auto& rt = g->rectTransform();
        const float size = GameRandom::Range(50.0f, 120.0f);
        rt.sizeDelta = {size, size};
        rt.anchoredPosition = {GameRandom::Range(-540.0f, 540.0f), GameRandom::Range(-960.0f, 960.0f)};
        if (i % 4 == 0) rt.localEulerAngles = {0, 0, GameRandom::Range(0.0f, 360.0f)};
        auto* image = g->AddComponent<Image>();
        image->SetSprite(std::string("virus_") + kinds[i % 8] + "_" + std::to_string(i % 6));
    }
    GameObject* labels = GameObject::Create("Labels");
    for (int i = 0; i < kTexts; ++i) {
        GameObject* g = GameObject::Create("Hp", labels);
        auto& rt = g->rectTransform();
        rt.sizeDelta = {120, 50};
        rt.anchoredPosition = {GameRandom::Range(-480.0f, 480.0f), GameRandom::Range(-900.0f, 900.0f)};
        auto* text = g->AddComponent<Text>();
        text->text = std::to_string(GameRandom::Range(1, 9999));
        text->font = FontCache::kBold;
        text->fontSize = 36;
        text->alignment = Text::Anchor::MiddleCenter;
        text->outline = true;
    }
}

void Frame(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 10, 12, 38, 255);
    SDL_RenderClear(r);
    UIRenderer::DrawTo(r, kW, kH);
}

void Report(benchmark::State& state) {
    // Shown per second ("78k/s" is 78 sprites per millisecond).
    state.counters["sprites"] =
        benchmark::Counter(static_cast<double>(kSprites) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["drawn"] = UIRenderer::lastDrawCount();
}

void BM_FrameSoftware(benchmark::State& state) {
    BuildScene();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Frame(r); // textures and text made before timing
    for (auto _ : state)
        Frame(r);
    Report(state);
    test::ResetWorld();
    Text::ReleaseRenderer(r);
    TextureCache::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every number changes every frame: the price of rebuilding 300 text textures.
void BM_FrameSoftwareChangingTexts(benchmark::State& state) {
    BuildScene();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::vector<Text*> texts;
    GameObject* labels = SceneManager::activeScene()->GetRoot(1);
    labels->GetComponentsInChildren<Text>(texts);
    Frame(r);
    int n = 0;
    for (auto _ : state) {
        for (Text* t : texts)
            t->text = std::to_string(++n % 10000);
        Frame(r);
    }
    Report(state);
    test::ResetWorld();
    Text::ReleaseRenderer(r);
    TextureCache::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FrameSoftwareChangingTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameAccelerated(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        state.SkipWithError("no accelerated renderer");
        if (w) SDL_DestroyWindow(w);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    BuildScene();
    Frame(r);
    SDL_RenderPresent(r);
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        Frame(r);
        // Reading a pixel waits for the GPU, so the time is the whole frame's.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(r);
    }
    Report(state);
    test::ResetWorld();
    Text::ReleaseRenderer(r);
    TextureCache::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
}
BENCHMARK(BM_FrameAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
