#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrine {

// Image resources as textures of each renderer (made on first draw), at a pixel scale of their
// own size (quantised like the atlas pages; a few scales kept per image), so an image drawn at a
// steady size is an unscaled copy. The decoded pixels go once a texture holds them, unless the
// caller copies them itself (a renderer that draws on the CPU into its pixels). The grey
// variant is a desaturated copy, made once per image and scale when first asked for. Releasing
// or clearing also releases the atlas pages and the baked sprite draws.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float scale = 0, scaleY = 0;  // the pixel scale it was made at, across and down
        int nativeW = 0, nativeH = 0; // the image's own size
        bool opaque = false;          // no pixel lets anything through
    };

    // The texture of an image resource ("Textures/bg_space", "SpriteAtlas/total.png") for a
    // renderer; none when the resource is missing or unreadable (logged once per path).
    // Scale 0 is the screen's pixel scale (screen pixels per UI unit, quantised); scaleY 0 is scale.
    // keepPixels: the pixels stay beside a texture made now, for a caller that reads them (Surface).
    static const Entry* Get(SDL_Renderer* renderer, std::string_view path, bool grey = false, float scale = 0,
                            float scaleY = 0, bool keepPixels = false);
    // As Get, but an image not made at that scale yet is made on a worker thread: none until it
    // is ready, so a frame never waits for a decode. Without threads it is made at once, as by Get.
    static const Entry* GetSoon(SDL_Renderer* renderer, std::string_view path, bool grey, float scale,
                                float scaleY, bool keepPixels = false);
    // Whether GetSoon would answer at once for that image and scale: its texture or pixels are
    // made, or a worker has just finished them. Starts nothing.
    static bool Ready(SDL_Renderer* renderer, std::string_view path, bool grey, float scale, float scaleY);
    // Waits for the images being made on worker threads and makes their textures for the renderer
    // that asked, so that a screen shown next draws them at once. For the end of a loading screen.
    static void FinishPending();
    // The pixels of an image resource in ARGB8888 at a scale as above, kept until a texture is
    // made of them; none when missing.
    static SDL_Surface* Surface(std::string_view path, bool grey = false, float scale = 0, float scaleY = 0);
    // Image files decoded so far (each scale of an image is decoded from its file).
    static int decodes();
    // Bytes of decoded pixels held apart from textures.
    static size_t pixelBytes();
    // Destroys every texture made for a renderer; call before the renderer goes.
    static void ReleaseRenderer(SDL_Renderer* renderer);
    // Drops everything (textures of every renderer and the pixels).
    static void Clear();
    // Makes a desaturated copy of an ARGB8888 surface.
    static SDL_Surface* MakeGrey(SDL_Surface* source);
};

} // namespace tavrine
