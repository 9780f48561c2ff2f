#include "engine/render/RawImage.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIJson.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& RawImage::StaticType() {
    static TypeInfo& t = RegisterClass<RawImage, Component>("Tavrine.RawImage", &Graphic::StaticType())
                             .Field("texture", &RawImage::texture)
                             .Field("uvRect", &RawImage::uvRect);
    return t;
}

const TextureCache::Entry* RawImage::Sized(const DrawContext& ctx) {
    // Drawing into the CPU's pixels copies from the decoded image, not from its texture.
    const bool keep = ctx.target != nullptr;
    const TextureCache::Entry* e = TextureCache::Get(ctx.renderer, texture, grey(), 0, 0, keep);
    if (!e || uvRect.width == 0 || uvRect.height == 0) return nullptr;
    const Rect r = ctx.rect;
    // The texture at the size it shows (a backdrop drifts larger than the screen), so each cell is
    // an unscaled copy.
    const Affine2D& m = ctx.toPixel;
    const float px = std::fabs(r.width) * std::sqrt(m.a * m.a + m.b * m.b) / std::fabs(uvRect.width);
    const float py = std::fabs(r.height) * std::sqrt(m.c * m.c + m.d * m.d) / std::fabs(uvRect.height);
    if (e->nativeW > 0 && e->nativeH > 0) {
        // Whole pixels, so the same drawn size finds the same texture. A size that keeps changing
        // (a shake, a zoom) goes on drawing from the last steady one until it settles.
        const float wx = std::max(1.0f, std::round(px)) / e->nativeW,
                    wy = std::max(1.0f, std::round(py)) / e->nativeH;
        if (wx == mWantX && wy == mWantY) {
            if (mSteady < kSteadyDraws) ++mSteady;
        } else {
            mWantX = wx, mWantY = wy, mSteady = 0;
        }
        mShownX = px, mShownY = py, mKeepPixels = keep;
        // A size made already (ahead of a zoom's end, or shown before) is taken at once.
        if ((wx != mUsedX || wy != mUsedY) &&
            (mSteady >= kSteadyDraws || TextureCache::Ready(ctx.renderer, texture, grey(), wx, wy)) &&
            TextureCache::GetSoon(ctx.renderer, texture, grey(), wx, wy, keep))
            mUsedX = wx, mUsedY = wy; // made in the background; until then the last one serves
        // Asking for another size may have grown the cache's list and moved its entries.
        e = TextureCache::Get(ctx.renderer, texture, grey(), 0, 0, keep);
        if (!e) return nullptr;
        if (mUsedX > 0 && (mUsedX != e->scale || mUsedY != e->scaleY))
            if (const TextureCache::Entry* sized =
                    TextureCache::Get(ctx.renderer, texture, grey(), mUsedX, mUsedY, keep))
                e = sized;
    }
    return e;
}

void RawImage::MakeAhead(SDL_Renderer* renderer, float factor) {
    const TextureCache::Entry* e = TextureCache::Get(renderer, texture, grey(), 0, 0, mKeepPixels);
    if (!e || e->nativeW <= 0 || e->nativeH <= 0 || mShownX <= 0 || !(factor > 0)) return;
    // The same rounding as a draw at that size asks for.
    const float wx = std::max(1.0f, std::round(mShownX * factor)) / e->nativeW,
                wy = std::max(1.0f, std::round(mShownY * factor)) / e->nativeH;
    TextureCache::GetSoon(renderer, texture, grey(), wx, wy, mKeepPixels);
}

void RawImage::DrawCovered(const DrawContext& ctx) {
    // The texture for its size is still made while covered, so the first frames it shows again are
    // unscaled copies as well.
    if (DrawColor(ctx).a != 0 && !texture.empty()) Sized(ctx);
}

void RawImage::Draw(const DrawContext& ctx) {
    const SDL_Color c = DrawColor(ctx);
    if (c.a == 0 || texture.empty()) return;
    const TextureCache::Entry* e = Sized(ctx);
    if (!e) return;
    const Rect r = ctx.rect;
    // The same pixels in memory, for a software renderer to copy directly.
    const SDL_Surface* pixels = nullptr;
    if (ctx.target) {
        const SDL_Surface* s = TextureCache::Surface(texture, grey(), e->scale, e->scaleY);
        if (s && s->w == e->width && s->h == e->height) pixels = s;
    }
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
    const float v0 = uvRect.y, v1 = uvRect.y + uvRect.height;
    // A template asking for thousands of repeats would stall the frame: at most 64 each way.
    constexpr float kMaxRepeats = 64;
    // Repeats are periodic: start within the first one, so far-scrolled values keep their precision.
    const float ushift = std::floor(std::min(u0, u1)), vshift = std::floor(std::min(v0, v1));
    if (!std::isfinite(ushift) || !std::isfinite(vshift)) return;
    const float ulo = std::min(u0, u1) - ushift, vlo = std::min(v0, v1) - vshift;
    const float uhi = std::min(std::max(u0, u1) - ushift, ulo + kMaxRepeats);
    const float vhi = std::min(std::max(v0, v1) - vshift, vlo + kMaxRepeats);
    // An opaque image at full alpha is a straight copy, much cheaper than a blend.
    SDL_SetTextureBlendMode(e->texture, e->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Cut the uv range at whole texture repeats; each cell is one quad from part of the texture.
    size_t cell = 0;
    unsigned zoomed = 0;
    for (float vs = vlo; vs < vhi - 1e-6f;) {
        const float vCell = std::floor(vs + 1e-6f);
        const float ve = std::min(vhi, vCell + 1);
        for (float us = ulo; us < uhi - 1e-6f;) {
            const float uCell = std::floor(us + 1e-6f);
            const float ue = std::min(uhi, uCell + 1);
            Rect dst{r.x + (us - ulo) / (uhi - ulo) * r.width, r.y + (vs - vlo) / (vhi - vlo) * r.height,
                     (ue - us) / (uhi - ulo) * r.width, (ve - vs) / (vhi - vlo) * r.height};
            // Texture rows run top-down while v runs up.
            SDL_FRect src{(us - uCell) * e->width, (1 - (ve - vCell)) * e->height, (ue - us) * e->width,
                          (ve - vs) * e->height};
            // While its size changes (a zoom) it is stretched straight onto the screen: an opaque
            // backdrop copied, anything else blended.
            if (e->opaque && cell < mZoom.size() && mZoom[cell].Draw(ctx, dst, src, c, pixels))
                zoomed |= 1u << cell;
            else if (!ctx.Stretched(dst, src, c, pixels))
                ctx.Quad(e->texture, dst, src, c, pixels);
            ++cell;
            us = ue;
        }
        vs = ve;
    }
    for (size_t i = 0; i < mZoom.size(); ++i)
        if (!(zoomed & (1u << i))) mZoom[i].Release(); // settled: drawn from a texture of its size
}

bool RawImage::DrawsOpaque(const DrawContext& ctx) const {
    if (texture.empty() || DrawColor(ctx).a != 255) return false;
    if (uvRect.width == 0 || uvRect.height == 0 || !std::isfinite(uvRect.x + uvRect.width) ||
        !std::isfinite(uvRect.y + uvRect.height))
        return false;
    // Every scale of an image is made from the same pixels, so the one at the screen's scale answers
    // for all.
    const TextureCache::Entry* e =
        TextureCache::Get(ctx.renderer, texture, grey(), 0, 0, ctx.target != nullptr);
    return e && e->opaque;
}

} // namespace tavrine
