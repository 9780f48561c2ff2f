#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace tavrine {

// Image resources as pixels and as textures of each renderer (made on first draw), at the screen's
// pixel scale like the atlas pages (made again when it changes). The grey variant is a
// desaturated copy, made once per image when first asked for. Releasing or clearing also releases
// the atlas pages and the baked sprite draws.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float scale = 0; // the pixel scale it was made at
    };

    // The texture of an image resource ("Textures/bg_space", "SpriteAtlas/total.png") for a
    // renderer; none when the resource is missing or unreadable (logged once per path).
    static const Entry* Get(SDL_Renderer* renderer, std::string_view path, bool grey = false);
    // The pixels of an image resource in ARGB8888 at the screen's pixel scale; none when missing.
    static SDL_Surface* Surface(std::string_view path, bool grey = false);
    // Destroys every texture made for a renderer; call before the renderer goes.
    static void ReleaseRenderer(SDL_Renderer* renderer);
    // Drops everything (textures of every renderer and the pixels).
    static void Clear();
    // Makes a desaturated copy of an ARGB8888 surface.
    static SDL_Surface* MakeGrey(SDL_Surface* source);
};

} // namespace tavrine
