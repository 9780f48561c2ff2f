#pragma once

#include "engine/render/PixelTarget.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavrine {

// Rasterised text shared by every label that shows the same thing: the level numbers of a list
// that scrolls on by one, the same advert label each time its view is made anew, the hit points
// of many viruses. A texture no label uses any more stays for a while (the least recently used
// go first past kIdleBytes), so text that comes back is not rasterised again. Main thread only.
class TextTextures {
public:
    static constexpr size_t kIdleBytes = 4u << 20;

    // Everything that decides the pixels.
    struct Key {
        SDL_Renderer* renderer = nullptr;
        std::string text, font;
        int pixelSize = 0, outline = 0, wrap = 0, alignment = 0;
        float lineSpacing = 1;
        uint32_t fill = 0, line = 0; // packed RGBA; line only counts with an outline
        bool operator==(const Key&) const = default;
    };
    // On a renderer that draws on the CPU the text's pixels are kept instead of a texture and
    // written straight to the screen; a texture is made from them only if the text is drawn
    // through the renderer (stretched, or into a target texture).
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr; // ARGB8888
        PixelTarget::Spans spans;      // of pixels
        int width = 0, height = 0;
    };

    // The texture made for `key`, now also used by the caller; none when there is none yet.
    static const Entry* Acquire(const Key& key);
    // Hands a texture or pixels just made for `key` to the cache (the caller uses it).
    static const Entry* Add(const Key& key, SDL_Texture* texture, SDL_Surface* pixels, int width, int height);
    // The entry's texture, made from its pixels on first use; none if it cannot be made.
    static SDL_Texture* Texture(const Entry* entry);
    // The entry was drawn from its pixels: a texture made from them that has not been drawn for
    // kTextureFrames frames (the text stopped being stretched) is dropped.
    static void DrawnFromPixels(const Entry* entry);
    static constexpr int kTextureFrames = 60;
    // Called once a frame.
    static void NextFrame();
    // The caller no longer uses the entry.
    static void Release(const Entry* entry);
    // Destroys the unused textures of a renderer; its labels release theirs first.
    static void ReleaseRenderer(SDL_Renderer* renderer);
    static size_t idleBytes();
};

} // namespace tavrine
