#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrine {

namespace {
bool Integral(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

std::vector<SDL_Vertex>& Scratch() {
    static std::vector<SDL_Vertex> sScratch;
    return sScratch;
}
} // namespace

SDL_Color DrawContext::ToSDL(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f)); };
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

void DrawContext::Quad(SDL_Texture* texture, Rect dst, SDL_FRect src, SDL_Color color) const {
    if (color.a == 0 || dst.width == 0 || dst.height == 0 || !Visible(dst)) return;
    const bool axisAligned = std::fabs(toPixel.b) < 1e-4f && std::fabs(toPixel.c) < 1e-4f;
    if (axisAligned && Integral(src.x) && Integral(src.y) && Integral(src.w) && Integral(src.h)) {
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
        SDL_FRect d{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                   static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        if (s.w <= 0 || s.h <= 0) return;
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(renderer, texture, &s, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.w) / tw, v1 = (src.y + src.h) / th;
    // Local y up; texture v down: the bottom edge samples v1.
    const MeshVertex v[4] = {{{dst.x, dst.y}, {u0, v1}},
                             {{dst.x + dst.width, dst.y}, {u1, v1}},
                             {{dst.x + dst.width, dst.y + dst.height}, {u1, v0}},
                             {{dst.x, dst.y + dst.height}, {u0, v0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Mesh(texture, v, idx, color);
}

void DrawContext::Solid(Rect dst, SDL_Color color) const {
    if (color.a == 0 || dst.width == 0 || dst.height == 0 || !Visible(dst)) return;
    if (std::fabs(toPixel.b) < 1e-4f && std::fabs(toPixel.c) < 1e-4f) {
        Vector2 p0 = toPixel.Apply({dst.x, dst.y});
        Vector2 p1 = toPixel.Apply({dst.x + dst.width, dst.y + dst.height});
        SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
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
    auto& out = Scratch();
    out.clear();
    for (const MeshVertex& mv : vertices) {
        Vector2 p = toPixel.Apply(mv.position);
        out.push_back(SDL_Vertex{{p.x, p.y}, color, {mv.uv.x, mv.uv.y}});
    }
    SDL_RenderGeometry(renderer, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

} // namespace tavrine
