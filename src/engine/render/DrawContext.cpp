#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrine {

namespace {
// std::lround for pixel coordinates (halves away from zero), without the library call: adding
// the float just below one half never rounds a value below a half up.
inline int Round(float v) {
    return static_cast<int>(std::trunc(v + std::copysign(0.49999997f, v)));
}

std::vector<SDL_Vertex>& Scratch() {
    static std::vector<SDL_Vertex> sScratch;
    return sScratch;
}
} // namespace

void DrawContext::SnapAxis(float d0f, float d1f, float s0f, float s1f, int& d, int& dLen, int& s, int& sLen) {
    int d0 = Round(d0f), d1 = Round(d1f);
    int s0 = Round(s0f), s1 = Round(s1f);
    const int dw = d1 - d0, sw = s1 - s0;
    // One pixel apart only through rounding (the exact sizes are within a pixel): make it 1:1,
    // which is both sharper and the fast copy. Move the source edge that rounding moved most, so
    // the destination keeps the edges it shares with its neighbours; when both source edges are
    // whole texels (a whole sprite), size the destination to the source instead.
    if (std::abs(dw - sw) == 1 && std::fabs((d1f - d0f) - (s1f - s0f)) < 1.0f) {
        const int step = sw > dw ? -1 : 1; // the source grows (+1) or shrinks (-1) by one
        const float e1 = std::fabs(s1 + step - s1f), e0 = std::fabs(s0 - step - s0f);
        if (std::min(e0, e1) < 0.99f) {
            if (e1 <= e0)
                s1 += step;
            else
                s0 -= step;
        } else {
            d1 = d0 + sw;
        }
    }
    d = d0, dLen = d1 - d0, s = s0, sLen = s1 - s0;
}

SDL_Color DrawContext::ToSDL(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(Round(math::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

float DrawContext::pixelsPerUnit() const {
    float sx = std::sqrt(toPixel.a * toPixel.a + toPixel.b * toPixel.b);
    float sy = std::sqrt(toPixel.c * toPixel.c + toPixel.d * toPixel.d);
    return (sx + sy) * 0.5f;
}

bool DrawContext::Visible(Rect local) const {
    Vector2 p[4] = {toPixel.Apply({local.x, local.y}), toPixel.Apply({local.x + local.width, local.y}),
                    toPixel.Apply({local.x, local.y + local.height}),
                    toPixel.Apply({local.x + local.width, local.y + local.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(screenW), cy1 = static_cast<float>(screenH);
    if (clipped) {
        cx0 = std::max(cx0, static_cast<float>(clip.x));
        cy0 = std::max(cy0, static_cast<float>(clip.y));
        cx1 = std::min(cx1, static_cast<float>(clip.x + clip.w));
        cy1 = std::min(cy1, static_cast<float>(clip.y + clip.h));
    }
    return x1 > cx0 && x0 < cx1 && y1 > cy0 && y0 < cy1;
}

bool DrawContext::Direct(Rect dst, SDL_FRect src, SDL_Color color, const SDL_Surface* pixels,
                         const PixelTarget::Spans* spans) const {
    if (!target || !pixels || (color.r & color.g & color.b) != 255 || std::fabs(toPixel.b) >= 1e-4f ||
        std::fabs(toPixel.c) >= 1e-4f)
        return false;
    const Vector2 p0 = toPixel.Apply({dst.x, dst.y});
    const Vector2 p1 = toPixel.Apply({dst.x + dst.width, dst.y + dst.height});
    if (p1.x < p0.x || p1.y > p0.y) return false; // mirrored (local y goes up, pixels down)
    SDL_Rect d, s;
    SnapAxis(p0.x, p1.x, src.x, src.x + src.w, d.x, d.w, s.x, s.w);
    SnapAxis(p1.y, p0.y, src.y, src.y + src.h, d.y, d.h, s.y, s.h);
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return true; // nothing to draw
    if (d.w != s.w || d.h != s.h) return false;
    // The target clips to the screen and the clip, so nothing is drawn where it is not visible.
    if (color.a != 0) target->Blend(pixels, s, d.x, d.y, color.a, clipped ? &clip : nullptr, spans);
    return true;
}

bool DrawContext::Stretched(Rect dst, SDL_FRect src, SDL_Color color, const SDL_Surface* pixels) const {
    if (!target || !pixels || std::fabs(toPixel.b) >= 1e-4f || std::fabs(toPixel.c) >= 1e-4f) return false;
    const Vector2 p0 = toPixel.Apply({dst.x, dst.y});
    const Vector2 p1 = toPixel.Apply({dst.x + dst.width, dst.y + dst.height});
    if (p1.x < p0.x || p1.y > p0.y) return false; // mirrored
    SDL_Rect d, s;
    SnapAxis(p0.x, p1.x, src.x, src.x + src.w, d.x, d.w, s.x, s.w);
    SnapAxis(p1.y, p0.y, src.y, src.y + src.h, d.y, d.h, s.y, s.h);
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0 || (d.w == s.w && d.h == s.h)) return false;
    return target->BlendStretched(pixels, s, d, color, clipped ? &clip : nullptr);
}

void DrawContext::Quad(SDL_Texture* texture, Rect dst, SDL_FRect src, SDL_Color color,
                       const SDL_Surface* pixels, const PixelTarget::Spans* spans) const {
    if (color.a == 0 || dst.width == 0 || dst.height == 0) return;
    if (Direct(dst, src, color, pixels, spans)) return;
    if (!Visible(dst)) return;
    const bool axisAligned = std::fabs(toPixel.b) < 1e-4f && std::fabs(toPixel.c) < 1e-4f;
    // Texture rectangles are rounded to whole texels (at most half a texel off): copies are fast
    // on every renderer, and the software renderer's textured geometry is both slow and fragile.
    if (axisAligned) {
        Vector2 p0 = toPixel.Apply({dst.x, dst.y});
        Vector2 p1 = toPixel.Apply({dst.x + dst.width, dst.y + dst.height});
        int flip = SDL_FLIP_NONE;
        if (p1.x < p0.x) {
            std::swap(p0.x, p1.x);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        // Local y goes up and pixels go down: an unmirrored quad has p1.y < p0.y.
        if (p1.y > p0.y)
            flip |= SDL_FLIP_VERTICAL;
        else
            std::swap(p0.y, p1.y);
        SDL_Rect d, s;
        // Edges snap to whole pixels: neighbouring pieces share an edge value, so they meet without seams.
        SnapAxis(p0.x, p1.x, src.x, src.x + src.w, d.x, d.w, s.x, s.w);
        SnapAxis(p0.y, p1.y, src.y, src.y + src.h, d.y, d.h, s.y, s.h);
        if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return;
        if (target) target->Queued();
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        // A plain copy takes the renderers' fastest path (the software one blits unscaled copies
        // without a temporary surface); only mirrored quads need the extended call.
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer, texture, &s, &d);
        else
            SDL_RenderCopyEx(renderer, texture, &s, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const float sx = std::sqrt(toPixel.a * toPixel.a + toPixel.b * toPixel.b);
    const float sy = std::sqrt(toPixel.c * toPixel.c + toPixel.d * toPixel.d);
    const bool orthogonal = std::fabs(toPixel.a * toPixel.c + toPixel.b * toPixel.d) < 1e-3f * sx * sy;
    if (orthogonal && sx > 0 && sy > 0) {
        // Turned but not skewed: a rotated copy (the software renderer maps quarter-turned
        // geometry wrongly, and copies are cheaper everywhere).
        const Vector2 c = toPixel.Apply({dst.x + dst.width * 0.5f, dst.y + dst.height * 0.5f});
        const float w = std::fabs(dst.width) * sx, h = std::fabs(dst.height) * sy;
        const float angle = std::atan2(toPixel.b, toPixel.a); // pixels run y down: clockwise
        // The texture's downward direction after the turn must run along the local -y axis.
        const float downX = -std::sin(angle), downY = std::cos(angle);
        int flip = (downX * -toPixel.c + downY * -toPixel.d) < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        if (dst.width < 0) flip ^= SDL_FLIP_HORIZONTAL;
        SDL_FRect d{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                   static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        if (s.w <= 0 || s.h <= 0) return;
        if (target) target->Queued();
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(renderer, texture, &s, &d, angle * math::Rad2Deg, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.w) / tw, v1 = (src.y + src.h) / th;
    // Local y up; texture v down: the bottom edge samples v1.
    // Four triangles around the centre: SDL's software renderer takes any two-triangle
    // rectangle for an unrotated copy, which turns quarter-turned quads back.
    const MeshVertex v[5] = {
        {{dst.x, dst.y}, {u0, v1}},
        {{dst.x + dst.width, dst.y}, {u1, v1}},
        {{dst.x + dst.width, dst.y + dst.height}, {u1, v0}},
        {{dst.x, dst.y + dst.height}, {u0, v0}},
        {{dst.x + dst.width * 0.5f, dst.y + dst.height * 0.5f}, {(u0 + u1) * 0.5f, (v0 + v1) * 0.5f}}};
    static const int idx[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    Mesh(texture, v, idx, color);
}

void DrawContext::Solid(Rect dst, SDL_Color color) const {
    if (color.a == 0 || dst.width == 0 || dst.height == 0 || !Visible(dst)) return;
    if (std::fabs(toPixel.b) < 1e-4f && std::fabs(toPixel.c) < 1e-4f) {
        Vector2 p0 = toPixel.Apply({dst.x, dst.y});
        Vector2 p1 = toPixel.Apply({dst.x + dst.width, dst.y + dst.height});
        const float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
        const float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
        if (x1 <= x0 || y1 <= y0) return;
        if (target) {
            const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                             static_cast<int>(y1 - y0)};
            target->Fill(r, color, clipped ? &clip : nullptr);
            return;
        }
        SDL_FRect d{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &d);
        return;
    }
    const MeshVertex v[4] = {{{dst.x, dst.y}, {0, 0}},
                             {{dst.x + dst.width, dst.y}, {0, 0}},
                             {{dst.x + dst.width, dst.y + dst.height}, {0, 0}},
                             {{dst.x, dst.y + dst.height}, {0, 0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Mesh(nullptr, v, idx, color);
}

void DrawContext::Mesh(SDL_Texture* texture, std::span<const MeshVertex> vertices,
                       std::span<const int> indices, SDL_Color color) const {
    if (vertices.empty() || indices.empty() || color.a == 0) return;
    if (target) target->Queued();
    auto& out = Scratch();
    out.clear();
    for (const MeshVertex& mv : vertices) {
        Vector2 p = toPixel.Apply(mv.position);
        // Texture coordinates a hair outside 0..1 make the software renderer read past the texture.
        out.push_back(SDL_Vertex{{p.x, p.y}, color, {math::Clamp01(mv.uv.x), math::Clamp01(mv.uv.y)}});
    }
    SDL_RenderGeometry(renderer, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

} // namespace tavrine
