#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace tavrine {

// The window (or, headless, an off-screen software surface) and its renderer. Each frame clears to
// the backdrop colour, runs the render passes in order and presents.
class Display {
public:
    struct Config {
        bool headless = false;
        int width = 540;
        int height = 960;
        std::string title = "Tavrine";
    };
    using RenderPass = std::function<void(SDL_Renderer*)>;

    static bool Init(const Config& config);
    static void Shutdown();
    // Clears and draws the frame; Present shows it. A window's back buffer is undefined after
    // presenting, so screenshots are taken between the two.
    static void Render();
    static void Present();
    // Writes what the frame drawn last shows as a PNG. False (and logged) when it cannot.
    static bool SaveScreenshot(const std::string& path);
    // Draws the frame again into an off-screen target and returns it scaled to width x height
    // (ARGB8888; the caller frees it). With clearTransparent the backdrop is transparent black.
    // None (logged) when the renderer cannot draw off screen.
    static SDL_Surface* RenderToSurface(int width, int height, bool clearTransparent);
    static void AddRenderPass(RenderPass pass);
    static void ClearRenderPasses();
    // Called with the renderer just before Shutdown destroys it, so caches can free its textures.
    static void AddReleaseHook(std::function<void(SDL_Renderer*)> hook);

    static SDL_Renderer* renderer() { return sRenderer; }
    static SDL_Window* window() { return sWindow; }
    // Size in pixels of the area the game draws into (larger than the window size on high-DPI
    // screens). A window wider than a portrait tablet shows the game letterboxed in its middle:
    // this is that middle part.
    static int pixelWidth();
    static int pixelHeight();
    // The whole drawable of the window, bars included, and where the game's area sits in it.
    static int outputWidth();
    static int outputHeight();
    static SDL_Rect viewport();
    static bool ready() { return sRenderer != nullptr; }
    // The window is minimised or hidden: nothing drawn would be seen.
    static bool hidden();

    // The widest the game's area gets (width / height): a portrait tablet.
    static constexpr float kMaxAspect = 3.0f / 4.0f;

    static constexpr SDL_Color kBackdrop{10, 12, 38, 255};

private:
    static inline SDL_Window* sWindow = nullptr;
    static inline SDL_Renderer* sRenderer = nullptr;
    static inline SDL_Surface* sSurface = nullptr;
    static inline bool sSoftware = false;
};

} // namespace tavrine
