#pragma once

namespace tavrine {

// A tween animation set up on a template (a component that plays one configured tween), as
// TweenTrigger restarts it.
class ITweenAnimation {
public:
    virtual ~ITweenAnimation() = default;
    // Plays the animation again from its beginning, delay included.
    virtual void RestartAnimation() = 0;
};

} // namespace tavrine
