// Draws one view the way the game does, off-screen with the software renderer, and writes a PNG.
//   ui_shot VIEW OUT.png [WIDTH HEIGHT] [FRAMES]
// TAVRINE_SHOT_TAP taps a point; for SplashView, TAVRINE_SHOT_PROGRESS and TAVRINE_SHOT_MESSAGE set what the
// bar shows.
#include "UiScene.h"

#include "engine/input/EventSystem.h"
#include "engine/render/Display.h"
#include "engine/render/UIRenderer.h"
#include "services/SplashProgress.h"
#include "ui/UIManager.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tavrine;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ui_shot VIEW OUT.png [WIDTH HEIGHT] [FRAMES]\n");
        return 2;
    }
    const std::string view = argv[1], out = argv[2];
    const int w = argc > 4 ? std::atoi(argv[3]) : 1080, h = argc > 4 ? std::atoi(argv[4]) : 2340;
    const int frames = argc > 5 ? std::atoi(argv[5]) : 30;
    test::UiScene scene(w, h);
    if (!UIManager::Open(view, UILayer::Common)) return 1;
    // TAVRINE_SHOT_TAP="x,y" taps that UI position (units from the bottom-left) after the first frame.
    float tapX = 0, tapY = 0;
    const char* tap = std::getenv("TAVRINE_SHOT_TAP");
    const bool doTap = tap && std::sscanf(tap, "%f,%f", &tapX, &tapY) == 2;
    for (int i = 0; i < frames; ++i) {
        if (doTap && i == 1) {
            const Vector2 p = UISpace::UIToScreen({tapX, tapY});
            EventSystem::PointerDown(-1, p);
            EventSystem::PointerUp(-1, p);
        }
        if (const char* p = std::getenv("TAVRINE_SHOT_PROGRESS"))
            SplashProgress::progress = std::strtof(p, nullptr);
        if (const char* m = std::getenv("TAVRINE_SHOT_MESSAGE")) SplashProgress::message = m;
        scene.Frame();
    }
    // TAVRINE_SHOT_CROP="x,y,w,h" writes only that part (pixels from the top-left), for close looks.
    if (const char* crop = std::getenv("TAVRINE_SHOT_CROP")) {
        SDL_Rect r{};
        if (std::sscanf(crop, "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) == 4 && scene.SaveCrop(out, r)) return 0;
        return 1;
    }
    if (!scene.Save(out)) return 1;
    std::printf("%s: %dx%d, %d graphics\n", out.c_str(), w, h, UIRenderer::lastDrawCount());
    return 0;
}
