#pragma once

namespace tavrine {

// Something that shows and hides itself with a transition.
class IFade {
public:
    virtual ~IFade() = default;
    virtual void FadeIn() = 0;
    virtual void FadeOut() = 0;
    virtual void FadeInImmediately() = 0;
    virtual void FadeOutImmediately() = 0;
};

} // namespace tavrine
