#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"
#include "ui/IFade.h"

namespace tavrine {

// Shows a widget by tweening one of its properties from `from` to `to` (fade-in) and hides it by
// tweening back (fade-out, which deactivates the object at the end unless told otherwise). The
// kinds below say which property.
class Fade : public Component, public IFade {
    TAVRINE_TYPE(Fade)

public:
    bool enableFadeIn = true;
    // Fade in each time the object is enabled.
    bool onEnableFadeIn = false;
    // Start the fade-in from `from` rather than from where the property is.
    bool fadeInReset = true;
    float fadeInDelay = 0;
    float fadeInDuration = 0.15f;
    Ease fadeInMethod = Ease::InSine;
    UIEvent<> onFadeInComplete;
    bool enableFadeOut = true;
    // Deactivate the object once faded out.
    bool outSetInactive = true;
    // Start the fade-out from `to` rather than from where the property is.
    bool fadeOutReset = false;
    float fadeOutDelay = 0;
    float fadeOutDuration = 0.15f;
    Ease fadeOutMethod = Ease::OutSine;
    UIEvent<> onFadeOutComplete;
    // Fade out again as soon as the fade-in has finished.
    bool autoFadeOut = false;

    bool isIn() const { return mIsIn; }

    void FadeIn() override;
    void FadeOut() override;
    void FadeInImmediately() override;
    void FadeOutImmediately() override;

protected:
    void OnEnable() override;
    virtual void DoFadeInReset() = 0;
    virtual void DoFadeIn() = 0;
    virtual void DoFadeOutReset() = 0;
    virtual void DoFadeOut() = 0;
    virtual void OnFadeInFinished();
    virtual void OnFadeOutFinished();
    // Sets the property to its end value at once.
    virtual void SetToValue() = 0;
    virtual void SetFromValue() = 0;

    // The running fade's tween, stopped before the next one starts.
    TweenHandle mTween;

private:
    void EnsureActive();
    bool mIsIn = false;
    bool mActivating = false;
};

// A fade of one value of type V between `from` and `to`.
template <class V> class FadeValue : public Fade {
public:
    V from{};
    V to{};

protected:
    virtual V Get() = 0;
    virtual void Set(V value) = 0;

    void DoFadeInReset() override { Set(from); }
    void DoFadeOutReset() override { Set(to); }
    void DoFadeIn() override { Run(to, fadeInDuration, fadeInDelay, fadeInMethod, true); }
    void DoFadeOut() override { Run(from, fadeOutDuration, fadeOutDelay, fadeOutMethod, false); }
    void SetToValue() override { Set(to); }
    void SetFromValue() override { Set(from); }

private:
    void Run(V target, float duration, float delay, Ease ease, bool in) {
        mTween.Kill();
        mTween = Tween::To([this]() { return Get(); }, [this](V v) { Set(v); }, target, duration)
                     .SetTarget(static_cast<Component*>(this))
                     .SetDelay(delay)
                     .SetEase(ease)
                     .OnComplete([this, in]() {
                         if (in)
                             OnFadeInFinished();
                         else
                             OnFadeOutFinished();
                     });
    }
};

// The alpha of the object's canvas group (added when missing).
class FadeAlpha : public FadeValue<float> {
    TAVRINE_TYPE(FadeAlpha)

public:
    FadeAlpha() { to = 1; }

protected:
    float Get() override;
    void Set(float value) override;
};

// The colour of the object's graphic.
class FadeColor : public FadeValue<Color> {
    TAVRINE_TYPE(FadeColor)

protected:
    Color Get() override;
    void Set(Color value) override;
};

// The anchored position.
class FadePosition : public FadeValue<Vector2> {
    TAVRINE_TYPE(FadePosition)

protected:
    Vector2 Get() override { return rectTransform().anchoredPosition; }
    void Set(Vector2 value) override { rectTransform().anchoredPosition = value; }
};

// The local scale.
class FadeScale : public FadeValue<Vector3> {
    TAVRINE_TYPE(FadeScale)

public:
    FadeScale() { to = {1, 1, 1}; }

protected:
    Vector3 Get() override { return rectTransform().localScale; }
    void Set(Vector3 value) override { rectTransform().localScale = value; }
};

// The size of the rectangle.
class FadeSize : public FadeValue<Vector2> {
    TAVRINE_TYPE(FadeSize)

protected:
    Vector2 Get() override { return rectTransform().sizeDelta; }
    void Set(Vector2 value) override { rectTransform().sizeDelta = value; }
};

} // namespace tavrine
