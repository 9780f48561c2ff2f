/*
 * Builds tweens that read and write one widget property through a pair of lambdas. These hold raw
 * pointers, so the widget must stay alive until its tween ends or is killed.
 */
#pragma once

#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"

namespace tavrine::widget_tweens {

// Alpha, colour and fill tweens filed under the widget, so Tween::Kill(widget) stops them.
inline TweenHandle Alpha(CanvasGroup* group, float to, float duration) {
    // The target is cast to Component*, and callers cast the same way for Tween::Kill, so both
    // sides name the same object.
    return Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration)
        .SetTarget(static_cast<Component*>(group));
}

// Writes the whole colour, alpha included, so it competes with a GraphicAlpha running on the same
// graphic.
inline TweenHandle Colour(Graphic* g, Color to, float duration) {
    return Tween::To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration)
        .SetTarget(static_cast<Component*>(g));
}

inline TweenHandle GraphicAlpha(Graphic* g, float to, float duration) {
    return Tween::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration)
        .SetTarget(static_cast<Component*>(g));
}

inline TweenHandle Fill(Image* image, float to, float duration) {
    return Tween::To([image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, to,
                     duration)
        .SetTarget(static_cast<Component*>(image));
}

} // namespace tavrine::widget_tweens
