#pragma once

#include "engine/tween/TweenTargets.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"

namespace tavrine {

// Something drawn in the UI space: the base of images, texts, raw images and lines. Drawn in
// hierarchy order (children after their parent, later siblings on top) by the UI renderer, and
// hit by pointer raycasts when raycastTarget is set.
class Graphic : public Component, public ITweenColor {
    TAVRINE_TYPE(Graphic)

public:
    Color color{1, 1, 1, 1};
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    bool raycastTarget = true;
    // Multiplies color; buttons set it for their pressed and disabled looks, so color stays the author's.
    Color tint{1, 1, 1, 1};

    const Material& material() const { return mMaterial ? *mMaterial : Material::Default(); }
    // None means the default material.
    void SetMaterial(const Material* material) { mMaterial = material; }
    bool grey() const { return mMaterial && mMaterial->grey; }

    // Draws the graphic; the renderer has set the context up for this object.
    virtual void Draw(const DrawContext& ctx) {}
    // Whether the next Draw would paint every pixel of the context's rectangle fully opaque, so
    // that whatever was drawn under it cannot show.
    virtual bool DrawsOpaque(const DrawContext& ctx) const { return false; }
    // Called instead of Draw while such a graphic covers this one: keeps up what it prepares ahead
    // of its draws, so that it shows again without a costly frame.
    virtual void DrawCovered(const DrawContext& ctx) {}
    // Called for a graphic of a view made ahead and not shown yet, laid out as it will show: makes
    // what its first draw would otherwise make on that frame. False while something is left for a
    // later frame.
    virtual bool Prepare(const DrawContext& ctx) { return true; }
    // The colour to draw with: color x tint x the groups' alpha, without hue under the grey material.
    SDL_Color DrawColor(const DrawContext& ctx) const;

protected:
    const Material* mMaterial = nullptr;
};

} // namespace tavrine
