#pragma once

#include "engine/tween/TweenTargets.h"

#include "engine/render/AtlasPages.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>

namespace tavrine {

// A sprite from the atlas (or a plain colour when it has none), drawn whole, nine-sliced from the
// sprite's border, repeated at its own size (tiled), or filled part way.
class Image : public Graphic, public ITweenFill {
    TAVRINE_TYPE(Image)

public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    float GetTweenFill() const override { return fillAmount; }
    void SetTweenFill(float f) override { fillAmount = f; }
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    // Sliced borders are the sprite's border pixels divided by this.
    float pixelsPerUnitMultiplier = 1;
    // Its bakes are spared when the bake cache makes room (within a small share of it): for a view
    // kept hidden between shows, which otherwise found them gone and made them again every show.
    bool keepBakes = false;

    const Sprite* sprite() const { return mSprite; }
    const std::string& spriteName() const { return mSpriteName; }
    void SetSprite(const Sprite* sprite);
    // Finds the sprite through the resolver; an unknown name leaves the image without a sprite.
    void SetSprite(std::string_view name);
    // Sizes the rectangle to the sprite's pixel size (one pixel = one UI unit).
    void SetNativeSize();

    void Draw(const DrawContext& ctx) override;
    // Bakes ahead what its first draw would bake, so that a view made ahead opens with copies.
    bool Prepare(const DrawContext& ctx) override;

    // How sprite names become sprites (the UI layer installs the atlas lookup); the default reads
    // the atlas "SpriteAtlas/total".
    using SpriteResolver = const Sprite* (*)(std::string_view name);
    static void SetSpriteResolver(SpriteResolver resolver);
    static const Sprite* ResolveSprite(std::string_view name);

    // The rectangle the sprite occupies inside rect, after preserveAspect.
    Rect DrawRect(Rect rect) const;

private:
    struct Piece {
        Rect dst;
        SDL_FRect src;
    };
    int BuildPieces(Rect r, Piece out[9]) const;
    // Cuts a piece of a Filled image to the filled part of r; false when none of it shows.
    bool CutToFill(Rect r, Piece& p) const;
    void DrawTiled(const DrawContext& ctx, const AtlasPages::Source& src, Rect r, SDL_Color color) const;
    void DrawRadial(const DrawContext& ctx, const AtlasPages::Source* src, Rect r, SDL_Color color) const;

    const Sprite* mSprite = nullptr;
    std::string mSpriteName;
};

} // namespace tavrine
