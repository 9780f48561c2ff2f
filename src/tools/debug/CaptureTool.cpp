/*
 * Renders the frame to a surface, saves it as a PNG and reports the outcome. The paths are filled
 * in before drawing, so a failed capture still tells where it would have gone.
 */
#include "tools/debug/CaptureTool.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"

#include <SDL_image.h>

#include <filesystem>

namespace tavrine {

CaptureTool::CaptureResult CaptureTool::Capture(int width, int height, bool clearBack,
                                                const std::string& directory, const std::string& file,
                                                const std::string& extension) {
    CaptureResult r;
    r.width = width;
    r.height = height;
    r.clearBack = clearBack;
    r.outputDirectory = directory.empty() ? Platform::dataPath().string() : directory;
    r.outputFile = file.empty() ? DefaultOutputFileName : file;
    r.outputExtension = extension;
    r.outputPath = (std::filesystem::path(r.outputDirectory) / (r.outputFile + extension)).string();

    SDL_Surface* shot = Display::RenderToSurface(width, height, clearBack);
    if (!shot) return r;
    // IMG_SavePNG returns 0 on success. The error text is read before the surface is freed, as a
    // later SDL call may replace it.
    r.success = IMG_SavePNG(shot, r.outputPath.c_str()) == 0;
    if (!r.success) Log::Error("Couldn't write the capture " + r.outputPath + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return r;
}

} // namespace tavrine
