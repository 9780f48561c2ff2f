/*
 * Draws a sprite or a plain colour as copies, fills or a triangle mesh. Draw fits the rectangle,
 * fetches the sprite's source from AtlasPages, then goes to DrawTiled, DrawRadial or the pieces of
 * BuildPieces, which CutToFill trims for straight fills. A textured piece tries ctx.Direct first,
 * then SpriteDrawCache, and ctx.Quad last. Prepare walks the same pieces with the same colour and
 * rectangles, so the two must change together. Names become sprites through one resolver shared by
 * all images.
 */
#include "engine/render/Image.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/render/UIJson.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrine {

namespace {
// The atlas loads at the first lookup and the static pointer holds it from then on, since images
// keep bare pointers to its sprites. A load that gives none is not tried again.
const Sprite* DefaultResolver(std::string_view name) {
    static std::shared_ptr<SpriteAtlas> sAtlas = SpriteAtlas::Load("SpriteAtlas/total");
    return sAtlas ? sAtlas->GetSprite(name) : nullptr;
}
Image::SpriteResolver sResolver = &DefaultResolver;
} // namespace

const TypeInfo& Image::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        // Asking for Graphic's type here registers the base before Image.
        TypeInfo& info = RegisterClass<Image, Component>("Tavrine.Image", &Graphic::StaticType())
                             .Field("fillOrigin", &Image::fillOrigin)
                             .Field("fillAmount", &Image::fillAmount)
                             .Field("fillClockwise", &Image::fillClockwise)
                             .Field("fillCenter", &Image::fillCenter)
                             .Field("preserveAspect", &Image::preserveAspect)
                             .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
        info.AddMember(EnumMember("type", &Image::type, {"Simple", "Sliced", "Tiled", "Filled"}));
        info.AddMember(EnumMember("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"}));
        MemberInfo sprite;
        sprite.name = "sprite";
        sprite.get = [](const void* o) { return nlohmann::json(static_cast<const Image*>(o)->spriteName()); };
        sprite.set = [](void* o, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            auto* image = static_cast<Image*>(o);
            image->SetSprite(std::string_view(j.get_ref<const std::string&>()));
            // An unknown name is still accepted: it is stored, a warning is logged and true is
            // returned. An empty name clears the sprite without a warning.
            if (!image->sprite() && !image->spriteName().empty())
                Log::Warning("No sprite named " + image->spriteName() + " in the atlas");
            return true;
        };
        info.AddMember(std::move(sprite));
        // "nativeSize": true sizes the rectangle to the sprite once its sprite is set.
        MemberInfo native;
        native.name = "nativeSize";
        // Reads as false because nothing is stored; setting true resizes once, and does nothing
        // while there is no sprite.
        native.get = [](const void*) { return nlohmann::json(false); };
        native.set = [](void* o, const nlohmann::json& j) {
            if (!j.is_boolean()) return false;
            if (j.get<bool>()) static_cast<Image*>(o)->SetNativeSize();
            return true;
        };
        info.AddMember(std::move(native));
        return info;
    }();
    return t;
}

// None brings the default back. Sprites already set are not looked up again.
void Image::SetSpriteResolver(SpriteResolver resolver) {
    sResolver = resolver ? resolver : &DefaultResolver;
}
const Sprite* Image::ResolveSprite(std::string_view name) {
    return name.empty() ? nullptr : sResolver(name);
}

// The sprite is not owned and must outlive its use here. None clears the name too, which makes
// Draw paint a plain colour.
void Image::SetSprite(const Sprite* sprite) {
    mSprite = sprite;
    mSpriteName = sprite ? sprite->name : std::string();
}

// The name is kept even when the lookup fails: Draw tells an image without a sprite (empty name,
// plain colour) from one whose sprite was not found (nothing drawn) by it.
void Image::SetSprite(std::string_view name) {
    mSprite = ResolveSprite(name);
    mSpriteName = std::string(name);
}

void Image::SetNativeSize() {
    if (!mSprite || !gameObject()) return;
    RectTransform& rt = rectTransform();
    Rect pr = rt.parentRect();
    Vector2 s = mSprite->size();
    // sizeDelta is added to the span between the anchors, so that span is taken off first: a
    // sprite 100 wide, anchored 0 to 1 across a parent 300 wide, gets 100 - 300 = -200.
    rt.sizeDelta = {s.x - (rt.anchorMax.x - rt.anchorMin.x) * pr.width,
                    s.y - (rt.anchorMax.y - rt.anchorMin.y) * pr.height};
}

Rect Image::DrawRect(Rect r) const {
    if (!preserveAspect || !mSprite || type == Type::Sliced || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = static_cast<float>(mSprite->rect.w) / static_cast<float>(mSprite->rect.h);
    // A rectangle too wide for the sprite keeps its height and centres the width: 300 x 100 with a
    // 200 x 100 sprite gives 200 wide, moved right by 50. Otherwise the width is kept and the
    // height centred.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

int Image::BuildPieces(Rect r, Piece out[9]) const {
    const SDL_Rect sr = mSprite ? mSprite->rect : SDL_Rect{0, 0, 1, 1};
    // A Filled image with a border is sliced as well, and its pieces are cut afterwards by
    // CutToFill.
    const bool sliced = mSprite && mSprite->hasBorder() && (type == Type::Sliced || type == Type::Filled);
    if (!sliced) {
        out[0] = {r, SDL_FRect{float(sr.x), float(sr.y), float(sr.w), float(sr.h)}};
        return 1;
    }
    const float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    float L = mSprite->border[0], B = mSprite->border[1], R = mSprite->border[2], T = mSprite->border[3];
    float l = L / m, b = B / m, rr = R / m, t = T / m;
    // Borders wider than the rectangle shrink together so the corners never overlap.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 40 / 60 to 20 each; the middle column is
        // then empty and gets skipped below.
        float k = r.width / (l + rr);
        l *= k, rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // Source cuts use the full border pixels (L, R) while the destination uses the divided or
    // shrunk ones (l, rr), so a corner is scaled whole and never cropped.
    const float us[4] = {float(sr.x), sr.x + L, sr.x + sr.w - R, float(sr.x + sr.w)};
    // Texture rows run top-down: local row 0 (bottom) samples the bottom band of the sprite.
    const float vs[4] = {float(sr.y + sr.h), sr.y + sr.h - B, sr.y + T, float(sr.y)};
    int n = 0;
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            Rect d{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (d.width <= 0 || d.height <= 0) continue;
            // vs falls as iy grows, so the piece's top texture row is vs[iy + 1] and the height
            // comes out positive.
            out[n++] = {d, SDL_FRect{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]}};
        }
    return n;
}

void Image::Draw(const DrawContext& ctx) {
    SDL_Color c = DrawColor(ctx);
    if (c.a == 0) return;
    Rect r = DrawRect(ctx.rect);
    AtlasPages::Source source;
    const AtlasPages::Source* src = nullptr;
    if (mSprite) {
        if (!AtlasPages::Get(ctx.renderer, *mSprite, grey(), source)) return;
        src = &source;
    } else if (!mSpriteName.empty()) {
        return; // a sprite that no atlas holds shows nothing
    }
    // Without a sprite there is nothing to repeat, so a tiled image falls through to one solid
    // fill.
    if (type == Type::Tiled && src) {
        DrawTiled(ctx, *src, r, c);
        return;
    }
    if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
        DrawRadial(ctx, src, r, c);
        return;
    }
    Piece pieces[9];
    int n = BuildPieces(r, pieces);
    if (src && src->uniform) {
        // One opaque colour all over (a plain panel or a dimmer): a fill, the cheapest draw there is.
        const uint32_t p = src->pixel;
        // Each channel of the pixel is multiplied by the draw colour: 128 under a colour of 100
        // gives 100 * 128 / 255 = 50. Dropping src then sends the pieces to Solid.
        c = {Uint8(c.r * ((p >> 16) & 0xff) / 255), Uint8(c.g * ((p >> 8) & 0xff) / 255),
             Uint8(c.b * (p & 0xff) / 255), c.a};
        src = nullptr;
    }
    const PixelTarget::Spans* spans =
        ctx.target && src ? PixelTarget::SpansOf(src->pixels, src->rect) : nullptr;
    for (int i = 0; i < n; ++i) {
        Piece p = pieces[i];
        if (type == Type::Filled && !CutToFill(r, p)) continue;
        if (!src) {
            ctx.Solid(p.dst, c);
            continue;
        }
        // Mapped after the cut, since CutToFill works in the sprite's own atlas coordinates.
        const SDL_FRect from = src->Map(*mSprite, p.src);
        if (ctx.Direct(p.dst, from, c, src->pixels, spans)) continue;
        if (!SpriteDrawCache::Draw(ctx, *mSprite, *src, grey(), p.dst, from, c, keepBakes))
            ctx.Quad(src->texture, p.dst, from, c, src->pixels, spans);
    }
}

// The filled part is measured over the whole of r, not over each piece, so nine slices fill as one
// image. The piece is left untouched when false is returned.
bool Image::CutToFill(Rect r, Piece& p) const {
    const float amount = math::Clamp01(fillAmount);
    if (amount <= 0) return false;
    Rect keep = r;
    if (fillMethod == FillMethod::Horizontal) {
        keep.width = r.width * amount;
        if (fillOrigin == 1) keep.x = r.x + r.width - keep.width;
    } else {
        keep.height = r.height * amount;
        if (fillOrigin == 1) keep.y = r.y + r.height - keep.height;
    }
    // The texture rectangle moves along with the cut.
    float x0 = std::max(p.dst.x, keep.x), x1 = std::min(p.dst.x + p.dst.width, keep.x + keep.width);
    float y0 = std::max(p.dst.y, keep.y), y1 = std::min(p.dst.y + p.dst.height, keep.y + keep.height);
    // Also turns away pieces of zero size before the divisions below.
    if (x1 <= x0 || y1 <= y0) return false;
    float du = p.src.w / p.dst.width, dv = p.src.h / p.dst.height;
    // Texture rows start at the top, so the offset is what was cut off above y1. A piece 100 high
    // showing 50 texels, filled 0.4 from the bottom, skips 60 * 0.5 = 30 rows and keeps 20.
    SDL_FRect s{p.src.x + (x0 - p.dst.x) * du, p.src.y + (p.dst.y + p.dst.height - y1) * dv, (x1 - x0) * du,
                (y1 - y0) * dv};
    p = {{x0, y0, x1 - x0, y1 - y0}, s};
    return true;
}

bool Image::Prepare(const DrawContext& ctx) {
    // Tiled images and radial fills are left to their first draw (no view made ahead has one).
    if (!mSprite || type == Type::Tiled || (type == Type::Filled && fillMethod == FillMethod::Radial360))
        return true;
    AtlasPages::Source src;
    // Nothing to bake without a source, and a uniform sprite is drawn as a solid fill.
    if (!AtlasPages::Get(ctx.renderer, *mSprite, grey(), src) || src.uniform) return true;
    const SDL_Color c = DrawColor(ctx);
    const Rect r = DrawRect(ctx.rect);
    Piece pieces[9];
    const int n = BuildPieces(r, pieces);
    bool done = true;
    for (int i = 0; i < n; ++i) {
        Piece p = pieces[i];
        if (type == Type::Filled && !CutToFill(r, p)) continue;
        // BakeAhead stands left of && so that it runs for every visible piece, even after one has
        // returned false.
        done = SpriteDrawCache::BakeAhead(ctx, *mSprite, src, grey(), p.dst, src.Map(*mSprite, p.src), c,
                                          keepBakes) &&
               done;
    }
    return done;
}

void Image::DrawTiled(const DrawContext& ctx, const AtlasPages::Source& src, Rect r, SDL_Color c) const {
    // The sprite at its own size (one pixel per unit, over the multiplier), repeated from the
    // bottom-left corner; the last row and column are cut. At most 64 x 64 tiles.
    const float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    const SDL_Rect sr = mSprite->rect;
    // The 1/64 floor enlarges small tiles: a sprite 10 wide across 1000 units is drawn 15.625
    // wide.
    const float tw = std::max(r.width / 64, sr.w / m), th = std::max(r.height / 64, sr.h / m);
    const PixelTarget::Spans* spans = ctx.target ? PixelTarget::SpansOf(src.pixels, src.rect) : nullptr;
    // The small margin keeps rounding in the repeated additions from starting one more sliver of a
    // row.
    for (float y = r.y; y < r.y + r.height - 1e-3f; y += th) {
        const float h = std::min(th, r.y + r.height - y);
        for (float x = r.x; x < r.x + r.width - 1e-3f; x += tw) {
            // With tiles 20 wide in a width of 30, the second is 10 wide and samples half of the
            // sprite's width.
            const float w = std::min(tw, r.x + r.width - x);
            // A cut tile keeps the sprite's bottom-left part; texture rows run top-down.
            SDL_FRect piece{float(sr.x), sr.y + sr.h * (1 - h / th), sr.w * (w / tw), sr.h * (h / th)};
            const Rect dst{x, y, w, h};
            const SDL_FRect from = src.Map(*mSprite, piece);
            if (ctx.Direct(dst, from, c, src.pixels, spans)) continue;
            if (!SpriteDrawCache::Draw(ctx, *mSprite, src, grey(), dst, from, c, keepBakes))
                ctx.Quad(src.texture, dst, from, c, src.pixels, spans);
        }
    }
}

// Builds a triangle fan around the centre, with rim points at the start angle, at each corner the
// sweep passes and at the end angle. Without the corner points the fan would cut straight across
// the corners.
void Image::DrawRadial(const DrawContext& ctx, const AtlasPages::Source* src, Rect r, SDL_Color c) const {
    const float amount = math::Clamp01(fillAmount);
    if (amount <= 0) return;
    // Angles are taken in the rectangle's unit square, so a full turn meets every corner.
    static const float kOrigin[4] = {-90, 0, 90, 180};
    const float start = kOrigin[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negative.
    const float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles;
    angles.reserve(8);
    angles.push_back(start);
    // Corners of the unit square sit at 45 + 90k degrees.
    const float end = start + sweep;
    if (sweep < 0) {
        // The first corner past the start going clockwise: from -90, floor(-1.5) * 90 + 45 = -135,
        // the bottom-left one. Half a turn ends at -270 and passes -135 and -225.
        float a = std::floor((start - 45) / 90) * 90 + 45;
        if (a >= start) a -= 90;
        for (; a > end; a -= 90)
            angles.push_back(a);
    } else {
        // The same going the other way: from -90, ceil(-1.5) * 90 + 45 = -45, the bottom-right
        // corner.
        float a = std::ceil((start - 45) / 90) * 90 + 45;
        if (a <= start) a += 90;
        for (; a < end; a += 90)
            angles.push_back(a);
    }
    angles.push_back(end);

    // A plain colour has no texture; sizes of 1 keep the divisions in vertex valid.
    const int tw = src ? src->textureW : 1, th = src ? src->textureH : 1;
    const SDL_Rect sr = src ? src->rect : SDL_Rect{0, 0, 1, 1};
    auto vertex = [&](float nx, float ny) {
        // nx, ny in [-1, 1] across the rectangle.
        Vector2 pos{r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height};
        Vector2 uv{(sr.x + (nx + 1) * 0.5f * sr.w) / tw, (sr.y + (1 - ny) * 0.5f * sr.h) / th};
        return MeshVertex{pos, uv};
    };
    // Static to reuse their storage between draws, so they are cleared first and only one thread
    // may draw radial fills at a time.
    static std::vector<MeshVertex> verts;
    static std::vector<int> idx;
    verts.clear();
    idx.clear();
    verts.push_back(vertex(0, 0));
    for (float a : angles) {
        float rad = a * math::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        // Pushes the direction out to the square's edge by making its larger part 1: at 45 degrees
        // both are about 0.707, k is about 1.414 and the point is (1, 1). The larger part is never
        // near zero.
        float k = 1.0f / std::max(std::fabs(cs), std::fabs(sn));
        verts.push_back(vertex(cs * k, sn * k));
    }
    // Vertex 0 is the centre. Half a turn has four rim points and so three triangles.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    ctx.Mesh(src ? src->texture : nullptr, verts, idx, c);
}

} // namespace tavrine
