/*
 * Turns calls on a handle into changes to the pooled Tweener behind it. Each call first asks
 * live(), which yields null when the slot is dead or its generation has moved on, so a stale
 * handle changes nothing and setters still return *this for chaining. Most setters work at any
 * time, while delay and relative are accepted only before the start, because Startup has used them
 * by then. Ending, restarting and filing are left to TweenManager.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace tavrine {

TweenHandle& TweenHandle::SetEase(Ease e, float overshoot) {
    if (Tweener* t = live()) {
        t->ease = e;
        t->overshoot = overshoot;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tweener* t = live(); t && !t->started) {
        t->delay = std::max(0.0f, seconds);
        t->delayLeft = t->delay;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tweener* t = live()) {
        // Negative counts become -1 and 0 becomes 1, so -5 loops forever and 0 plays once.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (Tweener* t = live()) t->unscaled = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tweener* t = live(); t && !t->started) t->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    if (Tweener* t = live()) t->snapping = snapping;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (Tweener* t = live()) t->autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    // Only the lookup key changes: owner and life tag stay, so the tween still ends with the
    // object it was tied to before.
    if (Tweener* t = live()) TweenManager::File(*t, target, t->owner);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Component* target) {
    if (Tweener* t = live(); t && target) {
        TweenManager::File(*t, target, target->gameObject());
        t->life = target->lifeTag();
        t->hasLife = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject* target) {
    if (Tweener* t = live(); t && target) {
        TweenManager::File(*t, target, target);
        t->life = target->lifeTag();
        t->hasLife = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
    if (Tweener* t = live()) t->id = id;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    TweenManager::Kill(live(), complete);
}

void TweenHandle::Pause() {
    if (Tweener* t = live()) t->paused = true;
}

void TweenHandle::Play() {
    if (Tweener* t = live()) t->paused = false;
}

void TweenHandle::Restart() {
    TweenManager::Restart(live());
}

bool TweenHandle::IsPlaying() const {
    const Tweener* t = live();
    // A tween waiting out its delay counts as playing.
    return t && !t->paused && !IsComplete();
}

bool TweenHandle::IsComplete() const {
    const Tweener* t = live();
    // Endless tweens have loops at -1 and never count as complete. A killed tween gives false even
    // if it had completed.
    return t && t->started && t->loops >= 0 && t->loopsDone >= std::max(1, t->loops);
}

float TweenHandle::duration() const {
    const Tweener* t = live();
    return t ? t->duration : 0;
}

float TweenHandle::elapsed() const {
    const Tweener* t = live();
    return t ? t->position : 0;
}

int TweenHandle::completedLoops() const {
    const Tweener* t = live();
    return t ? t->loopsDone : 0;
}

int TweenHandle::id() const {
    const Tweener* t = live();
    return t ? t->id : 0;
}

} // namespace tavrine
