/*
 * Builds tweens and hands back handles to them. Make takes a slot from TweenManager, OnRect and
 * OnComponent add the property, the filing under a target and the life tag, and the public
 * functions fill in the end value or the punch, shake or path data before wrapping the slot in a
 * TweenHandle. Animated values are not changed here: TweenManager reads the start value once the
 * tween starts, after any delay. The kill and query calls pass straight on to TweenManager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenTargets.h"

#include <algorithm>

namespace tavrine {

namespace {

// Copied into each tween by Make, so a change affects tweens made later and leaves running ones
// alone.
Ease sDefaultEase = Ease::OutQuad;

Tweener* Make(float duration, int channels) {
    Tweener* t = TweenManager::Acquire();
    // A negative duration becomes 0, which Advance finishes on its first step after the delay.
    t->duration = std::max(0.0f, duration);
    t->channels = static_cast<uint8_t>(channels);
    // Acquire leaves OutQuad in the slot. This replaces it, and punches, shakes, paths and
    // sequences then set Linear over it.
    t->ease = sDefaultEase;
    return t;
}

Tweener* OnRect(RectTransform& rect, TweenProperty property, int channels, float duration) {
    Tweener* t = Make(duration, channels);
    t->property = property;
    t->rect = &rect;
    // The key is the address of the RectTransform itself, which Kill and IsTweening compare; the
    // game object is the owner that KillObject looks for.
    TweenManager::File(*t, &rect, rect.gameObject());
    if (GameObject* g = rect.gameObject()) {
        t->life = g->lifeTag();
        t->hasLife = true;
    }
    return t;
}

// Needs a non-null component. Callers know that from a successful dynamic_cast, since casting null
// gives null.
Tweener* OnComponent(Component* c, TweenProperty property, float duration, int channels) {
    Tweener* t = Make(duration, channels);
    t->property = property;
    // Filed under the Component pointer and not the interface pointer: with multiple inheritance
    // the two may hold different addresses, and lookups compare addresses.
    TweenManager::File(*t, c, c->gameObject());
    t->life = c->lifeTag();
    t->hasLife = true;
    return t;
}

TweenHandle RectTo(RectTransform& rect, TweenProperty property, int channels, TweenValue to, float duration) {
    Tweener* t = OnRect(rect, property, channels, duration);
    t->to = to;
    return TweenHandle(t);
}

TweenHandle Punch(RectTransform& rect, TweenProperty property, int channels, Vector3 punch, float duration,
                  float vibrato, float elasticity) {
    Tweener* t = OnRect(rect, property, channels, duration);
    t->mode = TweenMode::Punch;
    t->strength = punch;
    t->vibrato = vibrato;
    t->elasticity = elasticity;
    // PunchOffset takes the eased fraction as the place along the swings, so another ease would
    // bunch them together.
    t->ease = Ease::Linear;
    return TweenHandle(t);
}

TweenHandle Shake(RectTransform& rect, TweenProperty property, int channels, float duration, Vector3 strength,
                  float vibrato, float randomness, bool snapping, bool fadeOut) {
    Tweener* t = OnRect(rect, property, channels, duration);
    Tween::SetupShake(t, strength, vibrato, randomness, snapping, fadeOut);
    return TweenHandle(t);
}

TweenHandle Path(RectTransform& rect, TweenProperty property, std::span<const Vector3> points, float duration,
                 int resolution) {
    Tweener* t = OnRect(rect, property, 3, duration);
    t->mode = TweenMode::Path;
    // Copied because the caller's span may be gone by the time a delayed tween starts. Startup
    // later puts the current place in front of these points.
    t->waypoints.assign(points.begin(), points.end());
    t->pathResolution = std::max(1, resolution);
    t->ease = Ease::Linear;
    return TweenHandle(t);
}

} // namespace

namespace Tween {

// Lets the templates in the header reach Make, which is local to this file. The result has no
// target, owner or life tag until SetTarget is called.
Tweener* MakeCustom(float duration, int channels) {
    return Make(duration, channels);
}

// Also called by ShakeFloat on a tween that already has its getter and setter, so it leaves
// property, channels and duration alone. The swings are drawn later, in BuildShake.
void SetupShake(Tweener* t, Vector3 strength, float vibrato, float randomness, bool snapping, bool fadeOut) {
    t->mode = TweenMode::Shake;
    t->strength = strength;
    t->vibrato = vibrato;
    t->randomness = randomness;
    t->snapping = snapping;
    t->fadeOut = fadeOut;
    t->ease = Ease::Linear;
}

TweenHandle Position(RectTransform& rect, Vector2 to, float duration) {
    return RectTo(rect, TweenProperty::Position, 2, TweenValue::Of(to), duration);
}
TweenHandle LocalPosition(RectTransform& rect, Vector3 to, float duration) {
    return RectTo(rect, TweenProperty::LocalPosition, 3, TweenValue::Of(to), duration);
}
TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    return RectTo(rect, TweenProperty::AnchorPos, 2, TweenValue::Of(to), duration);
}
TweenHandle AnchorPos3D(RectTransform& rect, Vector3 to, float duration) {
    return RectTo(rect, TweenProperty::AnchorPos3D, 3, TweenValue::Of(to), duration);
}
// Writes x alone, so it can run beside an AnchorPosY tween with another ease or duration on the
// same rect.
TweenHandle AnchorPosX(RectTransform& rect, float to, float duration) {
    return RectTo(rect, TweenProperty::AnchorPosX, 1, TweenValue::Of(to), duration);
}
TweenHandle AnchorPosY(RectTransform& rect, float to, float duration) {
    return RectTo(rect, TweenProperty::AnchorPosY, 1, TweenValue::Of(to), duration);
}
TweenHandle Scale(RectTransform& rect, Vector3 to, float duration) {
    return RectTo(rect, TweenProperty::Scale, 3, TweenValue::Of(to), duration);
}
TweenHandle Scale(RectTransform& rect, float to, float duration) {
    return RectTo(rect, TweenProperty::Scale, 3, TweenValue::Of(Vector3{to, to, to}), duration);
}
TweenHandle ScaleX(RectTransform& rect, float to, float duration) {
    return RectTo(rect, TweenProperty::ScaleX, 1, TweenValue::Of(to), duration);
}
TweenHandle ScaleY(RectTransform& rect, float to, float duration) {
    return RectTo(rect, TweenProperty::ScaleY, 1, TweenValue::Of(to), duration);
}
TweenHandle Size(RectTransform& rect, Vector2 to, float duration) {
    return RectTo(rect, TweenProperty::Size, 2, TweenValue::Of(to), duration);
}
TweenHandle Rotate(RectTransform& rect, Vector3 to, float duration) {
    return RectTo(rect, TweenProperty::Rotation, 3, TweenValue::Of(to), duration);
}
TweenHandle RotateZ(RectTransform& rect, float to, float duration) {
    // x and y are taken now, not when the tween starts, and are written on each step along with z.
    // With angles (10, 20, 0) and to = 90 the end is (10, 20, 90).
    Vector3 e = rect.localEulerAngles;
    return RectTo(rect, TweenProperty::Rotation, 3, TweenValue::Of(Vector3{e.x, e.y, to}), duration);
}

TweenHandle Color(Component* graphic, ::tavrine::Color to, float duration) {
    // The cast fails for null as well as for a component without the interface, so both end in the
    // warning and no pool slot is taken.
    auto* c = dynamic_cast<ITweenColor*>(graphic);
    if (!c) {
        Log::Warning("Colour tween on " + (graphic ? graphic->name() : std::string("none")) +
                     ": it has no colour");
        return {};
    }
    Tweener* t = OnComponent(graphic, TweenProperty::Color, duration, 4);
    t->color = c;
    t->to = TweenValue::Of(to);
    return TweenHandle(t);
}

TweenHandle Alpha(Component* target, float to, float duration) {
    if (auto* a = dynamic_cast<ITweenAlpha*>(target)) {
        Tweener* t = OnComponent(target, TweenProperty::Alpha, duration, 1);
        t->alpha = a;
        t->to = TweenValue::Of(to);
        return TweenHandle(t);
    }
    // Unlike the route above, ColorAlpha reads the whole colour again on each write and swaps only
    // its alpha.
    if (auto* c = dynamic_cast<ITweenColor*>(target)) {
        Tweener* t = OnComponent(target, TweenProperty::ColorAlpha, duration, 1);
        t->color = c;
        t->to = TweenValue::Of(to);
        return TweenHandle(t);
    }
    Log::Warning("Alpha tween on " + (target ? target->name() : std::string("none")) + ": it has no alpha");
    return {};
}

TweenHandle Fill(Component* image, float to, float duration) {
    auto* f = dynamic_cast<ITweenFill*>(image);
    if (!f) {
        Log::Warning("Fill tween on " + (image ? image->name() : std::string("none")) + ": it has no fill");
        return {};
    }
    Tweener* t = OnComponent(image, TweenProperty::Fill, duration, 1);
    t->fill = f;
    t->to = TweenValue::Of(to);
    return TweenHandle(t);
}

TweenHandle PunchPosition(RectTransform& rect, Vector2 punch, float duration, float vibrato,
                          float elasticity) {
    return Punch(rect, TweenProperty::AnchorPos, 2, punch, duration, vibrato, elasticity);
}
TweenHandle PunchScale(RectTransform& rect, Vector3 punch, float duration, float vibrato, float elasticity) {
    return Punch(rect, TweenProperty::Scale, 3, punch, duration, vibrato, elasticity);
}
TweenHandle PunchRotation(RectTransform& rect, Vector3 punch, float duration, float vibrato,
                          float elasticity) {
    return Punch(rect, TweenProperty::Rotation, 3, punch, duration, vibrato, elasticity);
}

TweenHandle ShakePosition(RectTransform& rect, float duration, Vector2 strength, float vibrato,
                          float randomness, bool snapping, bool fadeOut) {
    return Shake(rect, TweenProperty::AnchorPos, 2, duration, strength, vibrato, randomness, snapping,
                 fadeOut);
}
TweenHandle ShakeScale(RectTransform& rect, float duration, Vector3 strength, float vibrato, float randomness,
                       bool fadeOut) {
    // Snapping stays off because rounding to whole units would erase small swings: an offset of
    // 0.2 rounds to 0.
    return Shake(rect, TweenProperty::Scale, 3, duration, strength, vibrato, randomness, false, fadeOut);
}
TweenHandle ShakeRotation(RectTransform& rect, float duration, Vector3 strength, float vibrato,
                          float randomness, bool fadeOut) {
    return Shake(rect, TweenProperty::Rotation, 3, duration, strength, vibrato, randomness, false, fadeOut);
}

TweenHandle LocalPath(RectTransform& rect, std::span<const Vector3> points, float duration, int resolution) {
    return Path(rect, TweenProperty::LocalPosition, points, duration, resolution);
}
TweenHandle AnchorPath(RectTransform& rect, std::span<const Vector3> points, float duration, int resolution) {
    return Path(rect, TweenProperty::AnchorPos3D, points, duration, resolution);
}

TweenSequence Sequence() {
    // The duration of 0 holds only until Startup, which sets it to the length of the items.
    Tweener* t = Make(0, 1);
    t->mode = TweenMode::Sequence;
    // Linear lets time run evenly for the items; another ease would warp the timeline of the whole
    // sequence.
    t->ease = Ease::Linear;
    return TweenSequence(TweenHandle(t));
}

// The target has to be the very address the tween was filed under. For the tweens on an object's
// transform and components use KillObject, which matches the owner instead.
int Kill(const void* target, bool complete) {
    return TweenManager::Kill(target, complete);
}
int KillObject(const GameObject* object, bool complete) {
    return TweenManager::KillObject(object, complete);
}
int KillAll(bool complete) {
    return TweenManager::KillAll(complete);
}
bool IsTweening(const void* target) {
    return TweenManager::IsTweening(target);
}
bool IsTweeningObject(const GameObject* object) {
    return TweenManager::IsTweeningObject(object);
}

void SetDefaultEase(Ease e) {
    sDefaultEase = e;
}
Ease defaultEase() {
    return sDefaultEase;
}

} // namespace Tween

} // namespace tavrine
