/*
 * Drives fade-in and fade-out for the concrete fades, which supply the animated value. FadeIn and
 * FadeOut set the direction, make sure the object is active, reset if asked and hand over to the
 * kind's own tween. The finish handlers then chain or hide and notify listeners. The immediate
 * variants stop a running tween, set the end value and go through the same handlers. mIsIn holds
 * the current direction for all of these paths.
 */
#include "ui/Fade.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/UIJson.h"

namespace tavrine {

const TypeInfo& Fade::StaticType() {
    static TypeInfo& t = RegisterClass<Fade, Component>("Tavrine.Fade", &Component::StaticType())
                             .Field("enableFadeIn", &Fade::enableFadeIn)
                             .Field("onEnableFadeIn", &Fade::onEnableFadeIn)
                             .Field("fadeInReset", &Fade::fadeInReset)
                             .Field("fadeInDelay", &Fade::fadeInDelay)
                             .Field("fadeInDuration", &Fade::fadeInDuration)
                             .Field("fadeInMethod", &Fade::fadeInMethod)
                             .Field("enableFadeOut", &Fade::enableFadeOut)
                             .Field("outSetInactive", &Fade::outSetInactive)
                             .Field("fadeOutReset", &Fade::fadeOutReset)
                             .Field("fadeOutDelay", &Fade::fadeOutDelay)
                             .Field("fadeOutDuration", &Fade::fadeOutDuration)
                             .Field("fadeOutMethod", &Fade::fadeOutMethod)
                             .Field("autoFadeOut", &Fade::autoFadeOut)
                             .Property("isIn", &Fade::isIn);
    return t;
}

// Registers one fade kind with its own from and to, whose types differ between kinds.
// Fade::StaticType is called for the parent, so Fade is registered first.
#define TAVRINE_FADE_KIND(Kind)                                                                              \
    const TypeInfo& Kind::StaticType() {                                                                     \
        static TypeInfo& t = RegisterClass<Kind, Component>("Tavrine." #Kind, &Fade::StaticType())           \
                                 .Field("from", &Kind::from)                                                 \
                                 .Field("to", &Kind::to);                                                    \
        return t;                                                                                            \
    }
TAVRINE_FADE_KIND(FadeAlpha)
TAVRINE_FADE_KIND(FadeColor)
TAVRINE_FADE_KIND(FadePosition)
TAVRINE_FADE_KIND(FadeScale)
TAVRINE_FADE_KIND(FadeSize)
#undef TAVRINE_FADE_KIND

void Fade::EnsureActive() {
    // Tests the object's own flag, so an object that is hidden only by an inactive parent is left
    // alone.
    if (gameObject()->activeSelf()) return;
    // Activating runs OnEnable, which must not start a second fade-in of its own.
    mActivating = true;
    gameObject()->SetActive(true);
    mActivating = false;
}

void Fade::OnEnable() {
    if (!mActivating && enableFadeIn && onEnableFadeIn) FadeIn();
}

// Does nothing while fade-in is disabled. The object is activated before the reset and the tween,
// and the OnEnable this triggers is held back by mActivating.
void Fade::FadeIn() {
    if (!enableFadeIn) return;
    mIsIn = true;
    EnsureActive();
    if (fadeInReset) DoFadeInReset();
    DoFadeIn();
}

void Fade::FadeOut() {
    if (!enableFadeOut) return;
    mIsIn = false;
    EnsureActive();
    if (fadeOutReset) DoFadeOutReset();
    DoFadeOut();
}

void Fade::OnFadeInFinished() {
    // The automatic fade-out starts before the listeners run, so with fade-out enabled they
    // already find mIsIn false. An object hidden by itself or by a parent does not start one.
    if (autoFadeOut && mIsIn && gameObject()->activeInHierarchy()) FadeOut();
    onFadeInComplete.Invoke();
}

void Fade::OnFadeOutFinished() {
    // Hidden before the listeners are told, so a listener that activates the object again is not
    // overruled.
    if (outSetInactive && gameObject()->activeSelf()) gameObject()->SetActive(false);
    onFadeOutComplete.Invoke();
}

void Fade::FadeInImmediately() {
    if (!enableFadeIn) return;
    // A fade still running would pull the value away from its end state again.
    mTween.Kill();
    mIsIn = true;
    SetToValue();
    // Ends like an animated fade-in, so an automatic fade-out follows here too.
    OnFadeInFinished();
}

void Fade::FadeOutImmediately() {
    if (!enableFadeOut) return;
    mTween.Kill();
    mIsIn = false;
    // Hidden before the value is set back; the same test in OnFadeOutFinished then finds nothing
    // left to do.
    if (outSetInactive && gameObject()->activeSelf()) gameObject()->SetActive(false);
    SetFromValue();
    OnFadeOutFinished();
}

float FadeAlpha::Get() {
    auto* group = GetComponent<CanvasGroup>();
    // Without a CanvasGroup the object counts as fully opaque. Reading does not add one; Set does
    // so when it first needs it.
    return group ? group->alpha : 1.0f;
}

void FadeAlpha::Set(float value) {
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    group->alpha = value;
}

Color FadeColor::Get() {
    auto* g = GetComponent<Graphic>();
    // Without a Graphic this gives a default Color, and Set does nothing.
    return g ? g->color : Color{};
}

void FadeColor::Set(Color value) {
    if (auto* g = GetComponent<Graphic>()) g->color = value;
}

} // namespace tavrine
