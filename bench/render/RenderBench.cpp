// One frame of 2,000 atlas sprites and 300 short outlined numbers at 540 x 960: the software
// renderer off-screen, and the accelerated one in a window where a display is available (run it
// under Xvfb; without a display that case is skipped). Counter "sprites": sprites drawn per second.
// Then the two common draws alone on the software renderer at 540 x 960: bullets at their own size
// beside the same bullet copied 1:1 by plain SDL calls (the reference), and virus bodies of every
// kind and colour at the game's size steps, a quarter of them spinning. Counters are per second:
// "1.2M/s" is 1,200 per millisecond.
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "support/FrameDriver.h"

#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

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

// Cleared as the game clears its screen: into the pixels, with the sprites, where they are bound.
void Frame(SDL_Renderer* r) {
    if (PixelTarget* target = PixelTarget::Begin(r)) {
        target->Fill({0, 0, kW, kH}, {10, 12, 38, 255}, nullptr);
    } else {
        SDL_SetRenderDrawColor(r, 10, 12, 38, 255);
        SDL_RenderClear(r);
    }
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
    PixelTarget::Bind(r, surface);
    Frame(r); // textures and text made before timing
    for (auto _ : state)
        Frame(r);
    Report(state);
    PixelTarget::Release(r);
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
    PixelTarget::Bind(r, surface);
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
    PixelTarget::Release(r);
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

constexpr int kBullets = 2000, kViruses = 600;

// The frames the bullet and virus benchmarks time, not inlined, so bench/render/callgrind.sh
// counts exactly their instructions; how many ran goes to stderr at exit.
uint64_t sMeasured[3] = {0, 0, 0};
struct MeasuredReport {
    ~MeasuredReport() {
        std::fprintf(stderr, "measured frames: bullets %llu plain %llu viruses %llu\n",
                     static_cast<unsigned long long>(sMeasured[0]),
                     static_cast<unsigned long long>(sMeasured[1]),
                     static_cast<unsigned long long>(sMeasured[2]));
    }
} sMeasuredReport;

[[gnu::noinline]] void MeasuredBullets(SDL_Renderer* r) {
    ++sMeasured[0];
    Frame(r);
}
[[gnu::noinline]] void MeasuredPlainBullets(SDL_Renderer* r, SDL_Texture* t,
                                            const std::vector<SDL_Rect>& at) {
    ++sMeasured[1];
    SDL_SetRenderDrawColor(r, 10, 12, 38, 255);
    SDL_RenderClear(r);
    for (const SDL_Rect& d : at)
        SDL_RenderCopy(r, t, nullptr, &d);
    SDL_RenderFlush(r);
}
[[gnu::noinline]] void MeasuredViruses(SDL_Renderer* r) {
    ++sMeasured[2];
    Frame(r);
}

struct Offscreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // Bound as the game binds its screen, so unscaled copies are written straight into the pixels.
    Offscreen() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        PixelTarget::Bind(renderer, surface);
    }
    ~Offscreen() {
        PixelTarget::Release(renderer);
        test::ResetWorld();
        Text::ReleaseRenderer(renderer);
        TextureCache::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void EmptyScene() {
    BuildScene(); // registers the types and loads the scene once
    test::ResetWorld();
    SceneManager::LoadScene(93);
    GameRandom::Seed(11);
    UISpace::SetScreenSize(kW, kH);
}

void BM_BulletsGame(benchmark::State& state) {
    EmptyScene();
    Offscreen o;
    GameObject* field = GameObject::Create("Bullets");
    for (int i = 0; i < kBullets; ++i) {
        GameObject* g = GameObject::Create("Bullet", field);
        g->rectTransform().anchoredPosition = {GameRandom::Range(-520.0f, 520.0f),
                                               GameRandom::Range(-940.0f, 940.0f)};
        auto* image = g->AddComponent<Image>();
        image->SetSprite("bullet_0_0_0");
        image->SetNativeSize();
    }
    Frame(o.renderer);
    Frame(o.renderer);
    for (auto _ : state)
        MeasuredBullets(o.renderer);
    state.counters["bullets"] =
        benchmark::Counter(static_cast<double>(kBullets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BulletsGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the bullet cut out at its on-screen size once, then plain 1:1 copies.
void BM_BulletsPlainSdl(benchmark::State& state) {
    EmptyScene();
    Offscreen o;
    auto atlas = SpriteAtlas::Load("SpriteAtlas/total");
    const Sprite* sprite = atlas ? atlas->GetSprite("bullet_0_0_0") : nullptr;
    auto file = sprite ? Resources::Find(sprite->pagePath()) : std::nullopt;
    SDL_Surface* page = file ? IMG_Load(file->string().c_str()) : nullptr;
    if (!page) {
        state.SkipWithError("no atlas page");
        return;
    }
    const float ppu = UISpace::pixelsPerUnit();
    const int w = static_cast<int>(sprite->rect.w * ppu + 0.5f),
              h = static_cast<int>(sprite->rect.h * ppu + 0.5f);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(page, &sprite->rect, cut, nullptr);
    SDL_FreeSurface(page);
    SDL_Texture* t = SDL_CreateTextureFromSurface(o.renderer, cut);
    SDL_FreeSurface(cut);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> at(kBullets);
    for (SDL_Rect& r : at)
        r = {GameRandom::Range(0, kW - w), GameRandom::Range(0, kH - h), w, h};
    for (auto _ : state)
        MeasuredPlainBullets(o.renderer, t, at);
    SDL_DestroyTexture(t);
    state.counters["bullets"] =
        benchmark::Counter(static_cast<double>(kBullets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BulletsPlainSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 1: the turned quarter spins at 90 degrees a second (as the game's blades do); 0: they
// stay at their angles.
void BM_VirusesMixed(benchmark::State& state) {
    const bool spins = state.range(0) != 0;
    EmptyScene();
    Offscreen o;
    static const char* kinds[] = {"normal", "dart", "bomb", "track", "speed", "defense", "vampire", "cure"};
    static const float steps[] = {0.5f, 0.65f, 0.8f, 0.95f, 1.1f}; // the game's virus size steps
    GameObject* field = GameObject::Create("Viruses");
    std::vector<RectTransform*> spinning;
    for (int i = 0; i < kViruses; ++i) {
        GameObject* g = GameObject::Create("Virus", field);
        auto& rt = g->rectTransform();
        rt.sizeDelta = {192, 192};
        const float s = steps[i % 5];
        rt.localScale = {s, s, 1};
        rt.anchoredPosition = {GameRandom::Range(-500.0f, 500.0f), GameRandom::Range(-900.0f, 900.0f)};
        if (i % 4 == 0) {
            rt.localEulerAngles = {0, 0, GameRandom::Range(0.0f, 360.0f)};
            spinning.push_back(&rt);
        }
        g->AddComponent<Image>()->SetSprite(std::string("virus_") + kinds[i % 8] + "_" +
                                            std::to_string(i % 6));
    }
    auto spin = [&] {
        if (!spins) return;
        for (RectTransform* rt : spinning) // 90 degrees a second at 60 frames a second
            rt->localEulerAngles.z = std::fmod(rt->localEulerAngles.z + 1.5f, 360.0f);
    };
    for (int i = 0; i < 240; ++i) { // four seconds of play: every turn step has been drawn
        spin();
        Frame(o.renderer);
    }
    for (auto _ : state) {
        spin();
        MeasuredViruses(o.renderer);
    }
    state.counters["viruses"] =
        benchmark::Counter(static_cast<double>(kViruses) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VirusesMixed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
