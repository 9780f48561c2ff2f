/*
 * Opens a window or an in-memory surface, picks a renderer for it and runs the registered passes
 * over each frame. Init settles whether drawing is done in software; Render then binds the pixels
 * for PixelTarget, clears, runs the passes and finishes the target. The renderer, window and
 * surface are static, so there is one display per process, and the pass and hook lists live beside
 * them. Init comes before any drawing, and Shutdown takes things down in reverse order of
 * dependence.
 */
#include "engine/render/Display.h"

#include "engine/core/Log.h"
#include "engine/render/PixelTarget.h"

#include <SDL_image.h>

namespace tavrine {

namespace {
// A GL renderer that rasterises on the CPU (Mesa's llvmpipe or softpipe, as on a machine
// without a graphics card or under a virtual X server) costs more than SDL's own software
// renderer, which copies unscaled sprites with its fast blitters.
bool SoftwareGL(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Whenever the driver can't be identified the answer is false, which keeps the accelerated
    // renderer.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string name = info.name;
    // A prefix test, so that both "opengl" and "opengles2" go on to the check below.
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so nothing here links against GL. glGetString answers for the current
    // context, which is why Init asks right after creating the renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* r = getString ? getString(kGlRenderer) : nullptr;
    if (!r) return false;
    const std::string gl = reinterpret_cast<const char*>(r);
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("swrast") != std::string::npos;
}

std::vector<Display::RenderPass>& Passes() {
    // Made on first use, so a pass can be registered from another file's static initialiser
    // whatever the order those run in.
    static std::vector<Display::RenderPass> sPasses;
    return sPasses;
}
std::vector<std::function<void(SDL_Renderer*)>>& ReleaseHooks() {
    // Shutdown runs these hooks but keeps them, unlike the passes, so they apply again after
    // another Init.
    static std::vector<std::function<void(SDL_Renderer*)>> sHooks;
    return sHooks;
}
} // namespace

bool Display::Init(const Config& config) {
    if (config.headless) {
        sSurface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!sSurface) {
            Log::Error(std::string("Couldn't make the off-screen surface: ") + SDL_GetError());
            return false;
        }
        sRenderer = SDL_CreateSoftwareRenderer(sSurface);
    } else {
        sWindow = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!sWindow) {
            Log::Error(std::string("Couldn't open the window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(sWindow, 180, 320);
        sRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // A renderer asked for by name (SDL_RENDER_DRIVER) is kept whatever it is.
        if (sRenderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && SoftwareGL(sRenderer)) {
            Log::Info("The GL driver draws on the CPU: using the software renderer");
            SDL_DestroyRenderer(sRenderer);
            // Null leads into the fallback below, the same path as when no accelerated renderer
            // could be made.
            sRenderer = nullptr;
        }
        if (!sRenderer) {
            // The window's pixels go straight to the X server: without this SDL would show them
            // through a GL texture, which on a CPU driver costs more than drawing the frame.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // On failure the window or surface already made stays in its static; Shutdown frees it even
    // when there is no renderer.
    if (!sRenderer) {
        Log::Error(std::string("Couldn't make a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(sRenderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Asks the renderer itself instead of noting the branch taken, so a software renderer chosen
    // through SDL_RENDER_DRIVER counts too.
    sSoftware = SDL_GetRendererInfo(sRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return true;
}

void Display::Shutdown() {
    // Whatever the passes captured is destroyed here, while the renderer still exists.
    Passes().clear();
    if (sRenderer) {
        for (auto& hook : ReleaseHooks())
            hook(sRenderer);
        PixelTarget::Release(sRenderer);
    }
    // The renderer draws into the window or surface, so it goes first. The nulls afterwards make
    // ready() false and leave a second Shutdown nothing to free.
    if (sRenderer) SDL_DestroyRenderer(sRenderer);
    if (sWindow) SDL_DestroyWindow(sWindow);
    if (sSurface) SDL_FreeSurface(sSurface);
    sRenderer = nullptr;
    sWindow = nullptr;
    sSurface = nullptr;
}

int Display::outputWidth() {
    int w = 0, h = 0;
    if (sRenderer) SDL_GetRendererOutputSize(sRenderer, &w, &h);
    return w;
}

int Display::outputHeight() {
    int w = 0, h = 0;
    if (sRenderer) SDL_GetRendererOutputSize(sRenderer, &w, &h);
    return h;
}

SDL_Rect Display::viewport() {
    int w = 0, h = 0;
    if (sRenderer) SDL_GetRendererOutputSize(sRenderer, &w, &h);
    // Only a window letterboxes: an off-screen surface is exactly the size it was asked for.
    if (!sWindow || h <= 0 || static_cast<float>(w) <= kMaxAspect * static_cast<float>(h)) return {0, 0, w, h};
    // A 1920 x 1080 window is wider than 810, so the game gets 810 x 1080 starting at x = 555,
    // with a bar on either side.
    const int vw = static_cast<int>(static_cast<float>(h) * kMaxAspect + 0.5f);
    return {(w - vw) / 2, 0, vw, h};
}

int Display::pixelWidth() { return viewport().w; }
int Display::pixelHeight() { return viewport().h; }

bool Display::hidden() {
    // Without a window this is false, so a headless run never counts as hidden.
    return sWindow && (SDL_GetWindowFlags(sWindow) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Display::AddRenderPass(RenderPass pass) { Passes().push_back(std::move(pass)); }
void Display::ClearRenderPasses() { Passes().clear(); }
void Display::AddReleaseHook(std::function<void(SDL_Renderer*)> hook) { ReleaseHooks().push_back(std::move(hook)); }

void Display::Render() {
    if (!sRenderer) return;
    // A window's surface is made again when the window is resized.
    if (sSoftware) PixelTarget::Bind(sRenderer, sWindow ? SDL_GetWindowSurface(sWindow) : sSurface);
    const SDL_Rect vp = viewport();
    // viewport() narrows the width only when it adds bars, so a differing width is the whole test.
    const bool letterboxed = vp.w != outputWidth();
    if (!letterboxed) {
        if (sWindow) SDL_RenderSetViewport(sRenderer, &vp);
        // Cleared with the sprites drawn straight into the pixels, band by band, while each band
        // is in the cache.
        if (PixelTarget* target = PixelTarget::Begin(sRenderer)) {
            target->Fill({0, 0, vp.w, vp.h}, kBackdrop, nullptr);
        } else {
            SDL_SetRenderDrawColor(sRenderer, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
            SDL_RenderClear(sRenderer);
        }
    } else {
        // Clearing ignores the viewport: the bars go black, then the game's area gets the backdrop.
        SDL_SetRenderDrawColor(sRenderer, 0, 0, 0, 255);
        SDL_RenderClear(sRenderer);
        if (sWindow) SDL_RenderSetViewport(sRenderer, &vp);
        SDL_SetRenderDrawColor(sRenderer, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
        // The null rectangle covers just the viewport set above, so the black bars stay. The
        // backdrop is opaque and replaces the black under it despite the blend mode.
        SDL_RenderFillRect(sRenderer, nullptr);
    }
    // Passes run in the order they were added, each drawing over the ones before.
    for (auto& pass : Passes()) pass(sRenderer);
    if (PixelTarget* target = PixelTarget::Begin(sRenderer)) target->Finish(); // with no pass, the clear
}

void Display::Present() {
    // A headless frame has nowhere to be shown; its pixels are already in sSurface.
    if (sRenderer && sWindow) SDL_RenderPresent(sRenderer);
}

bool Display::SaveScreenshot(const std::string& path) {
    if (!sRenderer) return false;
    // The size of the game's area, not of the window, so a letterboxed window gives a picture
    // without room for bars.
    int w = pixelWidth(), h = pixelHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(sRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("Couldn't write the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

SDL_Surface* Display::RenderToSurface(int width, int height, bool clearTransparent) {
    if (!sRenderer || width <= 0 || height <= 0) return nullptr;
    // The passes draw at the usual pixel size and the result is scaled afterwards, so their layout
    // doesn't depend on the size asked for.
    const int w = pixelWidth(), h = pixelHeight();
    SDL_Texture* target = SDL_CreateTexture(sRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Surface* full = target ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Surface* scaled = full ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    // Each step above is tried only if the one before worked, so scaled alone tells whether all
    // three exist.
    bool ok = scaled != nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(sRenderer);
    if (ok) ok = SDL_SetRenderTarget(sRenderer, target) == 0;
    if (ok) {
        SDL_Color c = clearTransparent ? SDL_Color{0, 0, 0, 0} : kBackdrop;
        SDL_SetRenderDrawColor(sRenderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sRenderer);
        for (auto& pass : Passes()) pass(sRenderer);
        // Reading takes the pixels of the current target, so it has to come before the previous
        // target is put back.
        ok = SDL_RenderReadPixels(sRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch) == 0;
        SDL_SetRenderTarget(sRenderer, previous);
    }
    if (ok) {
        // Surfaces with alpha blend by default. Copying instead keeps the frame's own alpha and
        // colours, where blending would darken translucent pixels against the empty surface.
        SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
        ok = SDL_BlitScaled(full, nullptr, scaled, nullptr) == 0;
    }
    if (!ok) Log::Error(std::string("Couldn't draw the frame off screen: ") + SDL_GetError());
    if (full) SDL_FreeSurface(full);
    if (target) SDL_DestroyTexture(target);
    // The caller gets either a finished surface or null, never a half-made one.
    if (!ok && scaled) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    return scaled;
}

} // namespace tavrine
