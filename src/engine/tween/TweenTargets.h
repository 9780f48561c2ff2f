#pragma once

#include "engine/core/Math.h"

namespace tavrine {

// What a widget implements so tweens can drive it without the tween layer knowing the widget.
// Tween::Color, Tween::Alpha and Tween::Fill find these on a component by dynamic_cast.

// A drawn thing with a colour (images, texts).
class ITweenColor {
public:
    virtual ~ITweenColor() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
};

// Something with an alpha of its own (a canvas group). Alpha tweens on a component without it
// drive the alpha of its colour instead.
class ITweenAlpha {
public:
    virtual ~ITweenAlpha() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

// A filled image's fill amount (0..1).
class ITweenFill {
public:
    virtual ~ITweenFill() = default;
    virtual float GetTweenFill() const = 0;
    virtual void SetTweenFill(float amount) = 0;
};

} // namespace tavrine
