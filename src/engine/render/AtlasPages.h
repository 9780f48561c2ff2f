#pragma once

#include "engine/render/Sprite.h"

#include <SDL.h>

#include <cstddef>
#include <string_view>

namespace tavrine {

// The atlas pages as the screen shows them. Sprites are authored at one pixel per UI unit; each
// page is made once at the screen's pixel scale (quantised, never above the authored size) with
// an area filter, so a sprite drawn at its own size is an unscaled copy. Only the scaled page
// stays in memory, once: on a renderer that draws on the CPU its texture holds the pixels the
// bakes read. A new pixel scale (the window was resized) makes the pages again. The grey look is
// made per sprite when a grey sprite is first drawn.
class AtlasPages {
public:
    // Where to draw a sprite from: a texture of the renderer and the sprite's rectangle in it.
    struct Source {
        SDL_Texture* texture = nullptr;
        const SDL_Surface* pixels = nullptr; // the same pixels in memory (ARGB8888)
        SDL_Rect rect{0, 0, 0, 0};
        float kx = 1, ky = 1; // texture pixels per sprite pixel
        int textureW = 0, textureH = 0;
        bool uniform = false; // every pixel is `pixel`, opaque: the sprite can be drawn as a fill
        uint32_t pixel = 0;   // ARGB
        // A rectangle in the sprite's own pixels (atlas coordinates) in texture pixels.
        SDL_FRect Map(const Sprite& s, SDL_FRect src) const {
            return {rect.x + (src.x - s.rect.x) * kx, rect.y + (src.y - s.rect.y) * ky, src.w * kx,
                    src.h * ky};
        }
    };

    // False (logged once per page) when the sprite's page cannot be read.
    static bool Get(SDL_Renderer* renderer, const Sprite& sprite, bool grey, Source& out);
    // Starts making an atlas's pages at the screen's pixel scale on a worker thread, so that the
    // first frame finds them ready instead of decoding them; the first Get of the atlas waits for
    // it. Nothing happens when the pages exist or are on their way.
    static void Prefetch(std::string_view atlasPath);
    // The page scale for a number of screen pixels per UI unit.
    static float QuantiseScale(float pixelsPerUnit);
    // Bumped whenever pages are made again, so anything cut from them can tell it is stale.
    static unsigned generation() { return sGeneration; }
    // Bytes of page pixels held apart from the textures of a renderer that draws on the CPU.
    static size_t pixelBytes();
    static void ReleaseRenderer(SDL_Renderer* renderer);
    static void Clear();

private:
    static inline unsigned sGeneration = 1;
};

} // namespace tavrine
