/*
 * Owns the pool of tweens and moves them forward on each tick. Acquire appends a slot to sActive;
 * Tick walks that list and calls Advance, which waits out the delay, has Startup capture the start
 * value, counts loops and passes a fraction to Apply, which computes the value for Write. Ending a
 * tween only clears alive and sets sDirty, and Compact later moves the slot to sFree. sBusy above
 * 0 puts that off while callbacks may be running. Target and owner change only through File, which
 * keeps the bucket counts right.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenTargets.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {

WeakRef<TweenRunner> sRunner;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kEndSlack = Tweener::kEndSlack;

// Runs a user callback with the pool held still.
struct BusyScope {
    int& busy;
    // A count and not a flag, since a callback during Tick may call Kill, which opens a scope of
    // its own.
    explicit BusyScope(int& b) : busy(b) { ++busy; }
    ~BusyScope() { --busy; }
};

// hasLife separates a tween that was never tied to an object from one whose object has died.
bool TargetGone(const Tweener& t) {
    return t.hasLife && t.life.expired();
}

} // namespace

const TypeInfo& TweenRunner::StaticType() {
    static TypeInfo& t =
        RegisterClass<TweenRunner, Component>("Tavrine.TweenRunner", &Component::StaticType());
    return t;
}

void TweenRunner::OnDestroy() {
    // The runner only dies with the kept scene (program end, tests): nothing may tween on after it,
    // and no callback may run while the objects around it are being torn down.
    if (sRunner.get() == this) TweenManager::Reset();
}

// The names are indexed by enum value, so their order has to match LoopType, here and in
// from_json.
void to_json(nlohmann::json& j, LoopType t) {
    static const char* kNames[] = {"Restart", "Yoyo", "Incremental"};
    j = kNames[static_cast<int>(t)];
}

void from_json(const nlohmann::json& j, LoopType& t) {
    static const char* kNames[] = {"Restart", "Yoyo", "Incremental"};
    if (j.is_string())
        for (int i = 0; i < 3; ++i)
            if (j.get<std::string>() == kNames[i]) {
                t = static_cast<LoopType>(i);
                return;
            }
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 3) {
        t = static_cast<LoopType>(j.get<int>());
        return;
    }
    throw nlohmann::json::type_error::create(302, "expected Restart, Yoyo or Incremental", &j);
}

void TweenManager::EnsureRunner() {
    if (TweenRunner* r = sRunner.get(); r && !r->isDestroyed()) return;
    GameObject* go = GameObject::Create("TweenManager");
    sRunner = go->AddComponent<TweenRunner>();
    GameObject::DontDestroyOnLoad(go);
}

Tweener* TweenManager::Acquire() {
    EnsureRunner();
    // Skipped while busy: retiring a slot resets callbacks that may still be running, and
    // compaction shifts the indices a walk relies on.
    if (sBusy == 0) Compact();
    Tweener* t;
    if (!sFree.empty()) {
        t = sFree.back();
        sFree.pop_back();
    } else {
        // Each slot is its own allocation, so pointers held by handles and lists stay valid while
        // sSlots grows.
        sSlots.push_back(std::make_unique<Tweener>());
        t = sSlots.back().get();
        t->waypoints.reserve(16);
    }
    // A new generation makes handles and sequence items from the slot's earlier use stale.
    const uint32_t generation = t->generation + 1;
    // Back to defaults, keeping the buffers of the path.
    t->generation = generation;
    t->alive = true;
    t->started = false;
    t->paused = false;
    t->unscaled = false;
    t->autoKill = true;
    t->relative = false;
    t->snapping = false;
    t->fadeOut = true;
    t->hasLife = false;
    t->property = TweenProperty::Custom;
    t->mode = TweenMode::To;
    t->channels = 1;
    t->loopType = LoopType::Restart;
    t->ease = Ease::OutQuad;
    t->overshoot = ease::kBackOvershoot;
    File(*t, nullptr, nullptr);
    t->life.reset();
    t->rect = nullptr;
    t->color = nullptr;
    t->alpha = nullptr;
    t->fill = nullptr;
    t->start = t->end = t->to = TweenValue{};
    t->duration = t->delay = t->delayLeft = t->position = 0;
    t->loops = 1;
    t->loopsDone = 0;
    // Tick passes over the tween during this frame, so the caller can chain setters before it
    // starts.
    t->createdFrame = Time::frameCount();
    t->id = 0;
    t->strength = {};
    t->vibrato = 10;
    t->elasticity = 1;
    t->randomness = 90;
    t->shakeSteps = 0;
    t->waypoints.clear();
    t->pathResolution = 10;
    t->path.Clear();
    t->items.clear();
    t->parent = nullptr;
    t->sequenceAt = 0;
    t->sequencePhase = 0;
    t->sequenceDone = false;
    t->lastInsertAt = 0;
    sActive.push_back(t);
    return t;
}

// Drops the low four bits, which alignment tends to make equal, multiplies to spread the rest and
// keeps the top bits. Different pointers can share a bucket, so a count of 0 proves there is no
// tween, while any other count calls for a walk that compares the pointers.
size_t TweenManager::Bucket(const void* p) {
    const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<size_t>(((v >> 4) * 0x9E3779B97F4A7C15ull) >> 52); // 12 bits: 4096 buckets
}

void TweenManager::File(Tweener& t, const void* target, GameObject* owner) {
    if (t.target) --sTargetCounts[Bucket(t.target)];
    if (t.owner) --sOwnerCounts[Bucket(t.owner)];
    t.target = target;
    t.owner = owner;
    if (target) ++sTargetCounts[Bucket(target)];
    if (owner) ++sOwnerCounts[Bucket(owner)];
}

// Resets the callbacks now, so that what they captured is released here and not when the slot is
// next used.
void TweenManager::Retire(Tweener& t) {
    File(t, nullptr, nullptr);
    t.getter.Reset();
    t.setter.Reset();
    t.onStart.Reset();
    t.onUpdate.Reset();
    t.onStepComplete.Reset();
    t.onComplete.Reset();
    t.onKill.Reset();
    t.life.reset();
    t.items.clear();
    t.parent = nullptr;
    sFree.push_back(&t);
}

// The tween stays in sActive with its callbacks and bucket counts intact until Compact retires it,
// which is why Advance and Kill can still call onKill after marking it.
void TweenManager::MarkDead(Tweener& t) {
    t.alive = false;
    sDirty = true;
    // A sequence's items go with it, quietly.
    for (const Tweener::SequenceItem& item : t.items)
        if (item.tween->generation == item.generation && item.tween->alive) MarkDead(*item.tween);
}

// Slides live tweens down over dead ones and keeps their order: A, dead B, C becomes A, C, and B's
// slot goes to sFree.
void TweenManager::Compact() {
    if (!sDirty) return;
    sDirty = false;
    size_t w = 0;
    for (size_t i = 0; i < sActive.size(); ++i) {
        Tweener* t = sActive[i];
        if (t->alive)
            sActive[w++] = t;
        else
            Retire(*t);
    }
    sActive.resize(w);
}

void TweenManager::Tick() {
    if (sBusy == 0) Compact();
    BusyScope busy(sBusy);
    const int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // Tweens made during the walk are appended and wait for the next frame.
    const size_t count = sActive.size();
    for (size_t i = 0; i < count; ++i) {
        Tweener& t = *sActive[i];
        if (!t.alive) continue;
        // Tested before the paused check, so a paused tween is released too when its target dies.
        if (TargetGone(t)) {
            // The target is gone: no callback runs, since callbacks mostly reach into the target.
            MarkDead(t);
            continue;
        }
        // Items are moved by their parent sequence and would be moved twice if stepped here as
        // well.
        if (t.parent || t.paused || t.createdFrame == frame) continue;
        Advance(t, t.unscaled ? real : scaled);
    }
    // The scope's own hold is lifted for the sweep, then restored so that its destructor leaves
    // the count balanced.
    --sBusy;
    Compact();
    ++sBusy;
}

// Runs when the delay is over or FinishNow cuts it short. Reading the start value here lets a
// delayed tween leave from wherever the target is by then. onStart comes last and may kill the
// tween, so callers test alive afterwards.
void TweenManager::Startup(Tweener& t) {
    t.started = true;
    t.start = Read(t);
    switch (t.mode) {
    case TweenMode::To:
        // The end is worked out apart from t.to, so a restart can compute it afresh. From 5 with a
        // relative value of 3 the end is 8.
        if (t.relative)
            for (int c = 0; c < 4; ++c)
                t.end.v[c] = t.start.v[c] + t.to.v[c];
        else
            t.end = t.to;
        break;
    case TweenMode::Punch:
        t.end = t.start;
        break;
    case TweenMode::Shake:
        t.end = t.start;
        BuildShake(t);
        break;
    case TweenMode::Sequence:
        // Has to be set before Advance tests the duration, or the sequence would finish at once.
        t.duration = SequenceLength(t);
        break;
    case TweenMode::Path: {
        // The path leaves from where the object is when the tween starts.
        t.waypoints.insert(t.waypoints.begin(), t.start.xyz());
        t.path.Build(t.waypoints, t.pathResolution);
        t.end = TweenValue::Of(t.waypoints.back());
        break;
    }
    }
    t.onStart();
}

void TweenManager::Advance(Tweener& t, float dt) {
    if (!t.started) {
        t.delayLeft -= dt;
        if (t.delayLeft > 0) return;
        // Time left over from the delay is played at once: with 0.10 s to wait and a step of 0.16
        // s, the tween starts 0.06 s in.
        dt = -t.delayLeft;
        t.delayLeft = 0;
        Startup(t);
        if (!t.alive) return;
    }
    if (t.loops >= 0 && t.loopsDone >= std::max(1, t.loops)) return; // completed, kept for a restart
    bool finished = false;
    // Finishes in one step, which also avoids the division by the duration below.
    if (t.duration <= 0) {
        t.loopsDone = std::max(1, t.loops);
        finished = true;
    } else {
        // One long step can end several loops: with a duration of 0.5, three loops and a step of
        // 1.2, two loops are counted and 0.2 carries into the third, a fraction of 0.4.
        t.position += dt;
        // Frame times summed in single precision fall a hair short: N frames of duration / N end it.
        while (t.position >= t.duration - kEndSlack) {
            ++t.loopsDone;
            if (t.loops >= 0 && t.loopsDone >= std::max(1, t.loops)) {
                t.position = t.duration;
                finished = true;
                break;
            }
            // The slack can end a loop slightly early and make the difference negative, hence the
            // floor of 0.
            t.position = std::max(0.0f, t.position - t.duration);
            Apply(t, 1, t.loopsDone - 1);
            for (const Tweener::SequenceItem& item : t.items)
                if (item.tween->generation == item.generation) item.tween->sequenceDone = false;
            // Shifts the range by its own length: 0 to 10 becomes 10 to 20, then 20 to 30.
            if (t.loopType == LoopType::Incremental)
                for (int c = 0; c < 4; ++c) {
                    const float change = t.end.v[c] - t.start.v[c];
                    t.start.v[c] = t.end.v[c];
                    t.end.v[c] += change;
                }
            t.onStepComplete();
            if (!t.alive) return;
        }
    }
    if (finished) {
        // Loop indices count from 0, so the loop just finished is loopsDone - 1. Each callback
        // below may kill the tween, hence the tests between them.
        Apply(t, 1, t.loopsDone - 1);
        t.onUpdate();
        if (!t.alive) return;
        t.onStepComplete();
        if (!t.alive) return;
        t.onComplete();
        if (t.alive && t.autoKill) {
            // Marked first, so handles are already inactive inside onKill and a Kill from there
            // does nothing.
            MarkDead(t);
            t.onKill();
        }
        return;
    }
    Apply(t, t.position / t.duration, t.loopsDone);
    t.onUpdate();
}

void TweenManager::Apply(Tweener& t, float fraction, int loopIndex) {
    // Odd loops of a yoyo replay the curve in reverse: at fraction 0.25 the ease is evaluated at
    // 0.75, and the loop ends back at the start value.
    const bool backwards = t.loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    const float e = ease::Evaluate(t.ease, backwards ? 1 - fraction : fraction, t.overshoot);
    TweenValue v;
    switch (t.mode) {
    case TweenMode::To:
        for (int c = 0; c < 4; ++c)
            v.v[c] = t.start.v[c] + (t.end.v[c] - t.start.v[c]) * e;
        break;
    case TweenMode::Punch: {
        TweenValue o = PunchOffset(t, e);
        for (int c = 0; c < 4; ++c)
            v.v[c] = t.start.v[c] + o.v[c];
        break;
    }
    case TweenMode::Shake: {
        TweenValue o = ShakeOffset(t, e);
        for (int c = 0; c < 4; ++c)
            v.v[c] = t.start.v[c] + o.v[c];
        break;
    }
    case TweenMode::Path:
        v = TweenValue::Of(t.path.Evaluate(e));
        break;
    case TweenMode::Sequence:
        // A sequence has no value of its own to round or write, so it returns once its items have
        // been driven to this time.
        DriveSequence(t, e * t.duration, !backwards);
        return;
    }
    if (t.snapping)
        for (int c = 0; c < 3; ++c)
            v.v[c] = std::round(v.v[c]);
    Write(t, v);
}

TweenValue TweenManager::PunchOffset(const Tweener& t, float e) {
    // Half-waves that swing out along the punch and back against it (scaled by the elasticity),
    // shrinking to nothing at the end.
    const float halfWaves = std::max(2.0f, std::round(2 * t.vibrato * t.duration));
    const float x = math::Clamp01(e) * halfWaves;
    const float wave = std::floor(x);
    const float lobe = std::sin(kPi * (x - wave));
    const float sign = static_cast<int>(wave) % 2 == 0 ? 1.0f : -math::Clamp01(t.elasticity);
    const float k = lobe * sign * (1 - math::Clamp01(e));
    return TweenValue::Of(t.strength * k);
}

void TweenManager::BuildShake(Tweener& t) {
    // The cap bounds the writes into shakeOffsets, and the floor of 2 leaves one real swing before
    // the return home. Vibrato 10 over 0.5 s gives 5 steps.
    const int steps = std::clamp(static_cast<int>(t.vibrato * t.duration), 2, Tweener::kMaxShakeSteps);
    t.shakeSteps = steps;
    // Each swing heads roughly back the way the last one came; randomness (degrees) bends it.
    float a = GameRandom::Range(0.0f, 360.0f);
    float b = GameRandom::Range(0.0f, 360.0f);
    const float spread = std::clamp(t.randomness, 0.0f, 180.0f);
    for (int i = 0; i < steps - 1; ++i) {
        // With 5 steps the fading amounts are 1, 0.8, 0.6 and 0.4, and the fifth entry is set to
        // zero below.
        const float amount = t.fadeOut ? 1 - static_cast<float>(i) / steps : 1;
        if (i > 0) {
            a += 180 + GameRandom::Range(-spread, spread);
            b += 180 + GameRandom::Range(-spread, spread);
        }
        const float ra = a * math::Deg2Rad, rb = b * math::Deg2Rad;
        TweenValue& o = t.shakeOffsets[i];
        if (t.channels == 1) {
            o = TweenValue::Of(t.strength.x * amount * std::cos(ra));
        } else {
            o = TweenValue::Of(Vector3{t.strength.x * amount * std::cos(ra),
                                       t.strength.y * amount * std::sin(ra),
                                       t.strength.z * amount * std::cos(rb)});
        }
        if (t.snapping)
            for (float& c : o.v)
                c = std::round(c);
    }
    t.shakeOffsets[steps - 1] = TweenValue{}; // the last swing comes home
}

// Moves in a straight line from one offset to the next, the first leaving from zero. With 5 steps,
// e = 0.3 gives x = 1.5, halfway from offset 0 to offset 1.
TweenValue TweenManager::ShakeOffset(const Tweener& t, float e) {
    if (t.shakeSteps <= 0) return {};
    const float x = math::Clamp01(e) * static_cast<float>(t.shakeSteps);
    // At e = 1 x equals the step count; the limit keeps the index on the last entry with f = 1,
    // which is the zero offset.
    int i = std::min(static_cast<int>(x), t.shakeSteps - 1);
    const float f = math::Clamp01(x - static_cast<float>(i));
    const TweenValue from = i > 0 ? t.shakeOffsets[i - 1] : TweenValue{};
    const TweenValue& to = t.shakeOffsets[i];
    TweenValue out;
    for (int c = 0; c < 4; ++c)
        out.v[c] = from.v[c] + (to.v[c] - from.v[c]) * f;
    return out;
}

// Has to mirror Write channel for channel, or a tween would jump on its first step.
TweenValue TweenManager::Read(const Tweener& t) {
    const RectTransform* r = t.rect;
    switch (t.property) {
    case TweenProperty::Custom:
        return t.getter();
    case TweenProperty::Position:
        return TweenValue::Of(r->position());
    case TweenProperty::LocalPosition:
        return TweenValue::Of(Vector3{r->localPosition().x, r->localPosition().y, r->anchoredZ});
    case TweenProperty::AnchorPos:
        return TweenValue::Of(r->anchoredPosition);
    case TweenProperty::AnchorPos3D:
        return TweenValue::Of(r->anchoredPosition3D());
    case TweenProperty::AnchorPosX:
        return TweenValue::Of(r->anchoredPosition.x);
    case TweenProperty::AnchorPosY:
        return TweenValue::Of(r->anchoredPosition.y);
    case TweenProperty::Scale:
        return TweenValue::Of(r->localScale);
    case TweenProperty::ScaleX:
        return TweenValue::Of(r->localScale.x);
    case TweenProperty::ScaleY:
        return TweenValue::Of(r->localScale.y);
    case TweenProperty::Size:
        return TweenValue::Of(r->sizeDelta);
    case TweenProperty::Rotation:
        return TweenValue::Of(r->localEulerAngles);
    case TweenProperty::Color:
        return TweenValue::Of(t.color->GetTweenColor());
    case TweenProperty::Alpha:
        return TweenValue::Of(t.alpha->GetTweenAlpha());
    case TweenProperty::ColorAlpha:
        return TweenValue::Of(t.color->GetTweenColor().a);
    case TweenProperty::Fill:
        return TweenValue::Of(t.fill->GetTweenFill());
    }
    return {};
}

void TweenManager::Write(Tweener& t, const TweenValue& v) {
    RectTransform* r = t.rect;
    const float* x = v.v;
    switch (t.property) {
    case TweenProperty::Custom:
        t.setter(v);
        break;
    case TweenProperty::Position:
        r->SetPosition(v.xy());
        break;
    case TweenProperty::LocalPosition:
        r->SetLocalPosition(v.xy());
        r->anchoredZ = x[2];
        break;
    case TweenProperty::AnchorPos:
        r->anchoredPosition = v.xy();
        break;
    case TweenProperty::AnchorPos3D:
        r->SetAnchoredPosition3D(v.xyz());
        break;
    case TweenProperty::AnchorPosX:
        r->anchoredPosition.x = x[0];
        break;
    case TweenProperty::AnchorPosY:
        r->anchoredPosition.y = x[0];
        break;
    case TweenProperty::Scale:
        r->localScale = v.xyz();
        break;
    case TweenProperty::ScaleX:
        r->localScale.x = x[0];
        break;
    case TweenProperty::ScaleY:
        r->localScale.y = x[0];
        break;
    case TweenProperty::Size:
        r->sizeDelta = v.xy();
        break;
    case TweenProperty::Rotation:
        r->localEulerAngles = v.xyz();
        break;
    case TweenProperty::Color:
        t.color->SetTweenColor(v.color());
        break;
    case TweenProperty::Alpha:
        t.alpha->SetTweenAlpha(x[0]);
        break;
    case TweenProperty::ColorAlpha: {
        // Read again on each write, so red, green and blue set elsewhere during the tween survive.
        Color c = t.color->GetTweenColor();
        c.a = x[0];
        t.color->SetTweenColor(c);
        break;
    }
    case TweenProperty::Fill:
        t.fill->SetTweenFill(x[0]);
        break;
    }
}

// Jumps to the end, skipping any delay still left; an endless tween ends its current loop. A yoyo
// of 2 loops finishes in loop index 1, which runs backwards, so it lands on the start value.
// onUpdate and onComplete run, onStepComplete does not.
void TweenManager::FinishNow(Tweener& t) {
    if (!t.started) Startup(t);
    if (!t.alive) return;
    if (t.loops >= 0)
        t.loopsDone = std::max(1, t.loops);
    else
        t.loopsDone += 1;
    t.position = t.duration;
    Apply(t, 1, t.loopsDone - 1);
    t.onUpdate();
    if (t.alive) t.onComplete();
}

void TweenManager::Kill(Tweener* t, bool complete) {
    if (!t || !t->alive) return;
    BusyScope busy(sBusy);
    if (complete && !TargetGone(*t)) {
        // A completed tween kept for a restart has already had its onComplete, which must not run
        // a second time.
        const bool done = t->started && t->loops >= 0 && t->loopsDone >= std::max(1, t->loops);
        if (!done) FinishNow(*t);
        if (!t->alive) return;
    }
    MarkDead(*t);
    // Asked again here because a completion callback may have destroyed the target.
    if (!TargetGone(*t)) t->onKill();
}

// Callbacks run inside the busy scope of the other Kill, where Acquire does not compact, so the
// indices below count stay valid. Tweens that an earlier callback took down are passed over and
// not counted.
int TweenManager::Kill(const void* target, bool complete) {
    if (!target || sTargetCounts[Bucket(target)] == 0) return 0;
    int n = 0;
    // Completion callbacks may start new tweens (appended): only the ones there now are walked.
    const size_t count = sActive.size();
    for (size_t i = 0; i < count; ++i)
        if (Tweener* t = sActive[i]; t->alive && t->target == target) {
            Kill(t, complete);
            ++n;
        }
    return n;
}

int TweenManager::KillObject(const GameObject* owner, bool complete) {
    if (!owner || sOwnerCounts[Bucket(owner)] == 0) return 0;
    int n = 0;
    const size_t count = sActive.size();
    for (size_t i = 0; i < count; ++i)
        if (Tweener* t = sActive[i]; t->alive && t->owner == owner) {
            Kill(t, complete);
            ++n;
        }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    const size_t count = sActive.size();
    for (size_t i = 0; i < count; ++i)
        if (Tweener* t = sActive[i]; t->alive) {
            Kill(t, complete);
            ++n;
        }
    return n;
}

// A paused or delayed tween counts as tweening; one that has completed but is kept for a restart
// does not.
bool TweenManager::IsTweening(const void* target) {
    if (!target || sTargetCounts[Bucket(target)] == 0) return false;
    for (const Tweener* t : sActive)
        if (t->alive && t->target == target && !TargetGone(*t) &&
            !(t->started && t->loops >= 0 && t->loopsDone >= std::max(1, t->loops)))
            return true;
    return false;
}

bool TweenManager::IsTweeningObject(const GameObject* owner) {
    if (!owner || sOwnerCounts[Bucket(owner)] == 0) return false;
    for (const Tweener* t : sActive)
        if (t->alive && t->owner == owner && !TargetGone(*t) &&
            !(t->started && t->loops >= 0 && t->loopsDone >= std::max(1, t->loops)))
            return true;
    return false;
}

void TweenManager::Restart(Tweener* t) {
    if (!t || !t->alive) return;
    if (t->mode == TweenMode::Sequence) {
        // Items back to their start values, latest first, and their completions armed again.
        for (size_t k = t->items.size(); k-- > 0;) {
            // Going backwards, when two items move the same property the start value of the
            // earlier item is written last and stands.
            Tweener& c = *t->items[k].tween;
            if (c.generation != t->items[k].generation || !c.alive || TargetGone(c)) continue;
            if (c.started && c.sequencePhase != 0) Apply(c, 0, 0);
            c.sequencePhase = 0;
            c.sequenceDone = false;
        }
    }
    if (t->started) {
        // Back to the first start value (a path drops the start point it added).
        if (t->mode == TweenMode::Path && !t->waypoints.empty()) t->waypoints.erase(t->waypoints.begin());
        // Written back before the next Startup, which reads the target again and would otherwise
        // start from the current value.
        Write(*t, t->start);
    }
    // Advance will now wait out the delay and call Startup again, so onStart runs once more and a
    // shake draws new swings.
    t->started = false;
    t->paused = false;
    t->position = 0;
    t->loopsDone = 0;
    t->delayLeft = t->delay;
}

// Paused tweens and completed ones kept for a restart are included.
int TweenManager::activeCount() {
    int n = 0;
    for (const Tweener* t : sActive)
        if (t->alive) ++n;
    return n;
}

int TweenManager::poolSize() {
    return static_cast<int>(sSlots.size());
}

// Clears alive directly and not through Kill, so no onComplete or onKill runs. While busy, sDirty
// leaves the sweep to a later Compact.
void TweenManager::Reset() {
    for (Tweener* t : sActive)
        t->alive = false;
    sDirty = true;
    if (sBusy == 0) Compact();
}

} // namespace tavrine
