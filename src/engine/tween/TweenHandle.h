#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

#include <utility>

namespace tavrine {

class Component;
class GameObject;

// A reference to one running tween. It goes quiet (every call does nothing, queries answer false)
// once the tween is killed or has completed, even though the pooled slot behind it is reused.
// Setters chain: Tween::AnchorPos(rect, to, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f).
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tweener* t) : mTween(t), mGeneration(t ? t->generation : 0) {}

    TweenHandle& SetEase(Ease ease, float overshoot = ease::kBackOvershoot);
    TweenHandle& SetDelay(float seconds);
    // loops: how many plays in all (-1 forever); 0 and 1 play once.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: real time, running while the time scale is 0. Tweens follow scaled time by default.
    TweenHandle& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Values are rounded to whole units.
    TweenHandle& SetSnapping(bool snapping = true);
    // False keeps a completed tween (paused at its end) so it can be restarted.
    TweenHandle& SetAutoKill(bool autoKill);
    // Files the tween under another target for Kill/IsTweening; a component or object also
    // kills the tween when it is destroyed.
    TweenHandle& SetTarget(const void* target);
    TweenHandle& SetTarget(Component* target);
    TweenHandle& SetTarget(GameObject* target);
    TweenHandle& SetId(int id);

    // Callbacks run on the main thread during the tween tick. Captures of up to 64 bytes are kept
    // in the pooled tween without an allocation.
    template <class F> TweenHandle& OnStart(F&& f) {
        if (Tweener* t = live()) t->onStart.Assign(std::forward<F>(f));
        return *this;
    }
    template <class F> TweenHandle& OnUpdate(F&& f) {
        if (Tweener* t = live()) t->onUpdate.Assign(std::forward<F>(f));
        return *this;
    }
    // After each loop, and after the last one just before OnComplete.
    template <class F> TweenHandle& OnStepComplete(F&& f) {
        if (Tweener* t = live()) t->onStepComplete.Assign(std::forward<F>(f));
        return *this;
    }
    // Once, when the last loop ends (or on Kill(true) / Complete()). Never after the target died.
    template <class F> TweenHandle& OnComplete(F&& f) {
        if (Tweener* t = live()) t->onComplete.Assign(std::forward<F>(f));
        return *this;
    }
    // Once, whenever the tween ends (after OnComplete when it completed), except when its target
    // was destroyed: then no callback of it runs at all.
    template <class F> TweenHandle& OnKill(F&& f) {
        if (Tweener* t = live()) t->onKill.Assign(std::forward<F>(f));
        return *this;
    }

    // Stops the tween where it is; with `complete` it jumps to its end and completes first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // From the beginning again, delay included (needs SetAutoKill(false) once it has completed).
    void Restart();

    bool IsActive() const { return live() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    float duration() const;
    // Seconds played in the current loop.
    float elapsed() const;
    int completedLoops() const;
    int id() const;

private:
    friend class TweenSequence;
    Tweener* live() const {
        return mTween && mTween->alive && mTween->generation == mGeneration ? mTween : nullptr;
    }

    Tweener* mTween = nullptr;
    uint32_t mGeneration = 0;
};

} // namespace tavrine
