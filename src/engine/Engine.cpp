#include "engine/Engine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentLoop.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>

namespace tavrine {

namespace {
// A frame that took longer than this (a breakpoint, a dragged window) advances the clock by this much.
constexpr double kMaxDelta = 1.0 / 3.0;
// How long an idle window sleeps between frames when no event wakes it (4 frames a second).
constexpr int kIdleWaitMs = 250;
} // namespace

bool Engine::Init(const Config& config) {
    sConfig = config;
    sFrames = 0;
    Platform::SetHeadless(config.headless);
    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // One input path: touches arrive as touches, mouse as mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL couldn't start: ") + SDL_GetError());
        return false;
    }
    sSdlUp = true;
    Display::Config dc;
    dc.headless = config.headless;
    dc.width = config.width;
    dc.height = config.height;
    if (!Display::Init(dc)) return false;
    if (!config.frameTimes.empty() && !FrameTimes::Open(config.frameTimes)) return false;
    sLastCounter = SDL_GetPerformanceCounter();
    return true;
}

double Engine::NextDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double measured =
        static_cast<double>(now - sLastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    sLastCounter = now;
    if (sConfig.fixedDt > 0) return sConfig.fixedDt;
    if (sFrames == 0) return Time::targetFrameRate() > 0 ? 1.0 / Time::targetFrameRate() : 1.0 / 60;
    return std::clamp(measured, 0.0, kMaxDelta);
}

void Engine::RunFrame() {
    FrameTimes::BeginFrame();
    Platform::PollEvents();
    Time::Advance(NextDelta());
    SceneManager::Tick();
    ComponentLoop::RunStart();
    ComponentLoop::RunUpdate();
    TaskScheduler::Instance().Tick();
    FrameTimes::End(FrameTimes::Update);
    ComponentLoop::RunLateUpdate();
    ComponentLoop::ProcessDestroyed();
    FrameTimes::End(FrameTimes::LateUpdate);
    if (sConfig.draw) Display::Render();
    FrameTimes::End(FrameTimes::Draw);
    ++sFrames;
}

bool Engine::Idle() {
    if (sConfig.headless || !(Platform::paused() || Display::hidden())) return false;
    SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    return true;
}

void Engine::Limit() {
    // Headless runs go as fast as they can: their clock is the fixed step, not the wall.
    if (sConfig.headless || Time::targetFrameRate() <= 0) return;
    // Sleeps only for what is left of the frame, so a present that waited for the display's
    // refresh leaves nothing to wait for (and a driver that claims vsync but does not is still paced).
    if (Idle()) return;
    const double frame = 1.0 / Time::targetFrameRate();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - sLastCounter) / freq;
    if (spent < frame) SDL_Delay(static_cast<uint32_t>((frame - spent) * 1000.0));
}

bool Engine::Over() {
    return Platform::quitRequested() || (sConfig.frames >= 0 && sFrames >= sConfig.frames);
}

bool Engine::Step() {
    if (Over()) return false;
    RunFrame();
    const bool last = Over();
    if (last && sFinalHook) sFinalHook();
    FrameTimes::Mark();
    Display::Present();
    FrameTimes::End(FrameTimes::Draw);
    FrameTimes::EndFrame(sFrames);
    return !last;
}

int64_t Engine::Run() {
    while (Step())
        Limit();
    return sFrames;
}

void Engine::RunFromBrowser(void (*onEnd)()) {
#if defined(__EMSCRIPTEN__)
    sOnEnd = onEnd;
    // 0 frames a second: the browser's animation frame; false: this call returns, and the page's
    // runtime keeps the program alive for the frames.
    emscripten_set_main_loop(
        [] {
            if (Step()) return;
            emscripten_cancel_main_loop();
            if (sOnEnd) sOnEnd();
        },
        0, false);
#else
    Run();
    if (onEnd) onEnd();
#endif
}

void Engine::Shutdown() {
    FrameTimes::Close();
    SceneManager::UnloadAll();
    TaskScheduler::Instance().Clear();
    // Images and atlas pages go before the renderer: released with it, a page its texture holds
    // would first be copied back into memory of its own, a page's worth of memory at the exit.
    TextureCache::Clear();
    Display::Shutdown();
    FontCache::Clear();
    AudioDevice::Close();
    if (sSdlUp) SDL_Quit();
    sSdlUp = false;
}

} // namespace tavrine
