#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenPath.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavrine {

class Component;
class GameObject;
class RectTransform;
class ITweenAlpha;
class ITweenColor;
class ITweenFill;

enum class LoopType {
    Restart,     // every loop starts again from the start value
    Yoyo,        // every other loop plays backwards
    Incremental, // every loop carries on from where the last one ended
};

void to_json(nlohmann::json& j, LoopType t);
void from_json(const nlohmann::json& j, LoopType& t);

// Up to four animated numbers: one for a float, two for a 2D vector, three for 3D, four for a colour.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    static TweenValue Of(float x) { return {{x, 0, 0, 0}}; }
    static TweenValue Of(Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    Vector2 xy() const { return {v[0], v[1]}; }
    Vector3 xyz() const { return {v[0], v[1], v[2]}; }
    Color color() const { return {v[0], v[1], v[2], v[3]}; }
};

// What a tween reads and writes.
enum class TweenProperty : uint8_t {
    Custom,        // the tween's own getter and setter
    Position,      // world position of a rect transform
    LocalPosition, // pivot position in the parent's space (x, y) and the anchored depth (z)
    AnchorPos,     // anchored position (x, y)
    AnchorPos3D,   // anchored position with depth
    AnchorPosX,
    AnchorPosY,
    Scale, // local scale (x, y, z)
    ScaleX,
    ScaleY,
    Size,       // size delta
    Rotation,   // local Euler angles in degrees, taken literally so turns past 360 count
    Color,      // ITweenColor
    Alpha,      // ITweenAlpha
    ColorAlpha, // the alpha of an ITweenColor
    Fill,       // ITweenFill
};

// How the value moves between start and end.
enum class TweenMode : uint8_t { To, Punch, Shake, Path, Sequence };

// One pooled tween. Game code holds a TweenHandle, never this.
struct Tweener {
    static constexpr int kMaxShakeSteps = 64;
    // Frame times summed in single precision fall a hair short: N frames of duration / N end it.
    static constexpr float kEndSlack = 1e-5f;

    // Bumped each time the slot is reused, so old handles stop reaching it.
    uint32_t generation = 0;
    bool alive = false;   // false once killed or completed; the slot returns to the pool after the tick
    bool started = false; // the delay is over and the start value was taken
    bool paused = false;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool snapping = false;
    bool fadeOut = true;
    bool hasLife = false;
    TweenProperty property = TweenProperty::Custom;
    TweenMode mode = TweenMode::To;
    uint8_t channels = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = ease::kBackOvershoot;

    // What it animates and what it is filed under for kills (the rect transform or the component).
    const void* target = nullptr;
    GameObject* owner = nullptr;
    std::weak_ptr<LifeTag> life;
    RectTransform* rect = nullptr;
    ITweenColor* color = nullptr;
    ITweenAlpha* alpha = nullptr;
    ITweenFill* fill = nullptr;
    InplaceFunction<TweenValue()> getter;
    InplaceFunction<void(const TweenValue&)> setter;

    TweenValue start, end, to;
    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    float position = 0; // seconds into the current loop
    int loops = 1;      // -1 forever
    int loopsDone = 0;
    int64_t createdFrame = -1;
    int id = 0;

    // Punch and shake: the strength per axis, how often it swings, how far it may bounce back.
    Vector3 strength;
    float vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    int shakeSteps = 0;
    TweenValue shakeOffsets[kMaxShakeSteps];

    // Path tweens: the waypoints as given (the start point is added at start-up).
    std::vector<Vector3> waypoints;
    int pathResolution = 10;
    TweenPath path;

    // Sequences: the items they drive, and for an item its sequence and place in it. An item is
    // advanced by its sequence only, never by the tick.
    struct SequenceItem {
        Tweener* tween;
        uint32_t generation;
    };
    std::vector<SequenceItem> items;
    Tweener* parent = nullptr;
    float sequenceAt = 0;      // seconds into the sequence where the item starts (before its delay)
    uint8_t sequencePhase = 0; // 0 before its start, 1 running, 2 past its end
    bool sequenceDone = false; // its completion ran in this loop of the sequence
    float lastInsertAt = 0;    // where the last item went (a Join goes there too)

    InplaceFunction<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool targetGone() const { return hasLife && life.expired(); }
    // Whether all its loops have played.
    bool complete() const { return started && loops >= 0 && loopsDone >= (loops > 1 ? loops : 1); }
};

} // namespace tavrine
