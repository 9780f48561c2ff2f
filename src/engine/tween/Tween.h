#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/Tweener.h"

#include <span>
#include <utility>

namespace tavrine {

class Component;
class GameObject;
class RectTransform;

// Makers of tweens. Transform tweens are filed under the RectTransform; colour, alpha and fill
// tweens under the component. Every tween dies quietly with its target. Unless told otherwise a
// tween eases out-quad, plays once, follows scaled time and starts after no delay.
namespace Tween {

// Rect transform properties.
TweenHandle Position(RectTransform& rect, Vector2 worldTo, float duration);
TweenHandle LocalPosition(RectTransform& rect, Vector3 to, float duration);
TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration);
TweenHandle AnchorPos3D(RectTransform& rect, Vector3 to, float duration);
TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
TweenHandle Scale(RectTransform& rect, Vector3 to, float duration);
TweenHandle Scale(RectTransform& rect, float to, float duration); // every axis
TweenHandle ScaleX(RectTransform& rect, float to, float duration);
TweenHandle ScaleY(RectTransform& rect, float to, float duration);
TweenHandle Size(RectTransform& rect, Vector2 to, float duration);
// Euler angles in degrees, literally: from 0 to -2160 turns six times.
TweenHandle Rotate(RectTransform& rect, Vector3 to, float duration);
TweenHandle RotateZ(RectTransform& rect, float to, float duration);

// Widget properties, through the interfaces in TweenTargets.h. A component without the
// interface gets no tween (logged) and an inactive handle.
TweenHandle Color(Component* graphic, ::tavrine::Color to, float duration);
// ITweenAlpha when the component has it (canvas groups), else the alpha of its ITweenColor.
TweenHandle Alpha(Component* target, float to, float duration);
TweenHandle Fill(Component* image, float to, float duration);

// Any value through a getter and a setter (filed under no target unless SetTarget is called).
template <class Get, class Set> TweenHandle To(Get&& getter, Set&& setter, float to, float duration);
template <class Get, class Set> TweenHandle To(Get&& getter, Set&& setter, Vector2 to, float duration);
template <class Get, class Set> TweenHandle To(Get&& getter, Set&& setter, Vector3 to, float duration);
template <class Get, class Set>
TweenHandle To(Get&& getter, Set&& setter, ::tavrine::Color to, float duration);

// Punch: swings out by `punch` and back, `vibrato` times a second, the back swings at
// `elasticity` (0..1) of the way, fading to rest at the start value.
TweenHandle PunchPosition(RectTransform& rect, Vector2 punch, float duration, float vibrato = 10,
                          float elasticity = 1); // anchored position
TweenHandle PunchScale(RectTransform& rect, Vector3 punch, float duration, float vibrato = 10,
                       float elasticity = 1);
TweenHandle PunchRotation(RectTransform& rect, Vector3 punch, float duration, float vibrato = 10,
                          float elasticity = 1);

// Shake: `vibrato` random swings a second of up to `strength` per axis, each turning back by
// 180 degrees give or take `randomness` degrees; with fadeOut the swings shrink to nothing.
// It always ends at the start value. Directions come from GameRandom.
TweenHandle ShakePosition(RectTransform& rect, float duration, Vector2 strength, float vibrato = 10,
                          float randomness = 90, bool snapping = false, bool fadeOut = true); // anchored
TweenHandle ShakeScale(RectTransform& rect, float duration, Vector3 strength, float vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(RectTransform& rect, float duration, Vector3 strength, float vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
// A shake of any float (a scale multiplier).
template <class Get, class Set>
TweenHandle ShakeFloat(Get&& getter, Set&& setter, float duration, float strength, float vibrato = 10,
                       float randomness = 90, bool fadeOut = true);

// Catmull-Rom paths from the current place through `points` at constant speed; `resolution`
// is the number of samples per segment used to measure it.
TweenHandle LocalPath(RectTransform& rect, std::span<const Vector3> points, float duration,
                      int resolution = 10);
TweenHandle AnchorPath(RectTransform& rect, std::span<const Vector3> points, float duration,
                       int resolution = 10);

// An empty sequence to fill (linear time, no target).
TweenSequence Sequence();

// Kills every tween filed under the target (a RectTransform, a component, or what SetTarget
// named); with `complete` they jump to their end and complete first. Returns how many.
int Kill(const void* target, bool complete = false);
inline int Kill(const RectTransform& rect, bool complete = false) {
    return Kill(static_cast<const void*>(&rect), complete);
}
inline int Kill(const Component* component, bool complete = false) {
    return Kill(static_cast<const void*>(component), complete);
}
// Every tween on the object's transform or on any of its components.
int KillObject(const GameObject* object, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const void* target);
inline bool IsTweening(const RectTransform& rect) {
    return IsTweening(static_cast<const void*>(&rect));
}
inline bool IsTweening(const Component* component) {
    return IsTweening(static_cast<const void*>(component));
}
bool IsTweeningObject(const GameObject* object);

// The ease of tweens that are given none.
void SetDefaultEase(Ease ease);
Ease defaultEase();

// Implementation of the templates.
Tweener* MakeCustom(float duration, int channels);
void SetupShake(Tweener* t, Vector3 strength, float vibrato, float randomness, bool snapping, bool fadeOut);

template <class Get, class Set, class V>
Tweener* MakeTo(Get&& getter, Set&& setter, V to, float duration, int channels) {
    Tweener* t = MakeCustom(duration, channels);
    t->getter.Assign([g = std::forward<Get>(getter)]() { return TweenValue::Of(g()); });
    if constexpr (std::is_same_v<V, float>)
        t->setter.Assign([s = std::forward<Set>(setter)](const TweenValue& v) { s(v.v[0]); });
    else if constexpr (std::is_same_v<V, Vector2>)
        t->setter.Assign([s = std::forward<Set>(setter)](const TweenValue& v) { s(v.xy()); });
    else if constexpr (std::is_same_v<V, Vector3>)
        t->setter.Assign([s = std::forward<Set>(setter)](const TweenValue& v) { s(v.xyz()); });
    else
        t->setter.Assign([s = std::forward<Set>(setter)](const TweenValue& v) { s(v.color()); });
    t->to = TweenValue::Of(to);
    return t;
}

template <class Get, class Set> TweenHandle To(Get&& getter, Set&& setter, float to, float duration) {
    return TweenHandle(MakeTo(std::forward<Get>(getter), std::forward<Set>(setter), to, duration, 1));
}
template <class Get, class Set> TweenHandle To(Get&& getter, Set&& setter, Vector2 to, float duration) {
    return TweenHandle(MakeTo(std::forward<Get>(getter), std::forward<Set>(setter), to, duration, 2));
}
template <class Get, class Set> TweenHandle To(Get&& getter, Set&& setter, Vector3 to, float duration) {
    return TweenHandle(MakeTo(std::forward<Get>(getter), std::forward<Set>(setter), to, duration, 3));
}
template <class Get, class Set>
TweenHandle To(Get&& getter, Set&& setter, ::tavrine::Color to, float duration) {
    return TweenHandle(MakeTo(std::forward<Get>(getter), std::forward<Set>(setter), to, duration, 4));
}

template <class Get, class Set>
TweenHandle ShakeFloat(Get&& getter, Set&& setter, float duration, float strength, float vibrato,
                       float randomness, bool fadeOut) {
    Tweener* t = MakeTo(std::forward<Get>(getter), std::forward<Set>(setter), 0.0f, duration, 1);
    SetupShake(t, Vector3{strength, 0, 0}, vibrato, randomness, false, fadeOut);
    return TweenHandle(t);
}

} // namespace Tween

} // namespace tavrine
