#pragma once

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/render/PixelTarget.h"

#include <SDL.h>

#include <span>

namespace tavrine {

// A point of a mesh in a graphic's local space, with normalised texture coordinates (v down).
struct MeshVertex {
    Vector2 position;
    Vector2 uv;
};

// What a graphic needs to draw itself: where its local space lands on the screen, its rectangle,
// the alpha of the canvas groups above it and the clip in force. Quads that keep their axes go
// through SDL_RenderCopyExF (fast on every renderer); rotated or partial ones through
// SDL_RenderGeometry.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    Affine2D toPixel;     // local space -> drawable pixels (y down)
    Rect rect;            // the graphic's rectangle in local space
    float alpha = 1;      // product of the canvas-group alphas above
    bool clipped = false; // a mask clips drawing to clip (pixels)
    SDL_Rect clip{0, 0, 0, 0};
    int screenW = 0, screenH = 0;
    // The software renderer's pixels, written directly by unscaled copies; none elsewhere.
    PixelTarget* target = nullptr;

    // Pixels per local unit (the mean of the two axes), for rasterising text at screen resolution.
    float pixelsPerUnit() const;
    // False when a local rectangle lies wholly outside the screen or the clip.
    bool Visible(Rect local) const;
    // A texture's src rectangle (texture pixels, may be fractional) stretched over a local rectangle.
    // With the texture's pixels in memory (ARGB8888, blended) an unscaled, untinted copy is written
    // to the target directly; spans (of the sprite holding src) let it skip transparent parts.
    // The common case of Quad alone: an unscaled, unmirrored, untinted copy of pixels written to
    // the target. False (nothing drawn) when the quad is not one or there is no target.
    bool Direct(Rect dst, SDL_FRect src, SDL_Color color, const SDL_Surface* pixels,
                const PixelTarget::Spans* spans) const;
    // A scaled copy of pixels (unmirrored, axis-aligned) stretched straight onto the target, for a
    // size that changes every frame (a zoom). False (nothing drawn) when the quad is not one (an
    // unscaled copy is Direct's) or there is no target.
    bool Stretched(Rect dst, SDL_FRect src, SDL_Color color, const SDL_Surface* pixels) const;
    void Quad(SDL_Texture* texture, Rect dst, SDL_FRect src, SDL_Color color,
              const SDL_Surface* pixels = nullptr, const PixelTarget::Spans* spans = nullptr) const;
    void Solid(Rect dst, SDL_Color color) const;
    // Triangles of a mesh in local space; `texture` may be none for a plain colour.
    void Mesh(SDL_Texture* texture, std::span<const MeshVertex> vertices, std::span<const int> indices,
              SDL_Color color) const;

    static SDL_Color ToSDL(const Color& c);
    // Rounds one axis of a copy to whole pixels and texels: destination d0f..d1f (d0f <= d1f) from
    // source s0f..s1f. Sizes that differ only by rounding come out equal (an unscaled copy).
    static void SnapAxis(float d0f, float d1f, float s0f, float s1f, int& d, int& dLen, int& s, int& sLen);
};

} // namespace tavrine
