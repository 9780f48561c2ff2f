#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tweener.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrine {

// Owns every tween: a pool of slots that only grows, the list of live tweens and the per-frame
// advance. It is ticked by a TweenRunner component on an object kept across scene loads, made when
// the first tween is made, so tweens run in the Update phase of the frame.
//
// A tween starts moving in the frame after the one it was made in, and takes its start value when
// its delay is over. Killed and completed tweens go back to the pool at the next tick, never while
// one of their callbacks runs, so a callback may kill or start tweens freely.
class TweenManager {
public:
    // A fresh slot, already live; `Tween` fills it.
    static Tweener* Acquire();
    // Advances every live tween by this frame's time (scaled or real, per tween).
    static void Tick();

    // Kills the tween; with `complete` it first jumps to its end and runs its completion.
    static void Kill(Tweener* t, bool complete);
    // Kills every tween filed under `target`; the number killed.
    static int Kill(const void* target, bool complete);
    // Kills every tween on the object's transform or on any of its components.
    static int KillObject(const GameObject* owner, bool complete);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static bool IsTweeningObject(const GameObject* owner);
    static void Restart(Tweener* t);
    // Files the tween under a target and an owner object (either may be none): every change of
    // a tween's target or owner goes through here, so kills can tell at once that nothing is
    // filed under an object.
    static void File(Tweener& t, const void* target, GameObject* owner);
    // Puts `item` (a tween not yet started, in no sequence) into `sequence` at `at` seconds; false
    // (logged) when it cannot go there.
    static bool AddToSequence(Tweener* sequence, Tweener* item, float at);

    // Live tweens, and slots ever made (pool size).
    static int activeCount();
    static int poolSize();
    // Drops every tween and the runner's link (tests).
    static void Reset();

private:
    friend class TweenRunner;

    static void Advance(Tweener& t, float dt);
    static void Startup(Tweener& t);
    static void Apply(Tweener& t, float fraction, int loopIndex);
    static void FinishNow(Tweener& t);
    static void Retire(Tweener& t);
    static void MarkDead(Tweener& t);
    static void DriveSequence(Tweener& t, float time, bool forward);
    static float SequenceLength(const Tweener& t);
    static void Compact();
    static size_t Bucket(const void* p);
    // Tweens in the active list filed under each bucket of targets and of owners. A bucket at 0
    // means no tween is filed under any object that falls in it: the common kill of a recycled
    // entity returns without walking the list.
    static inline std::array<uint32_t, 4096> sTargetCounts{};
    static inline std::array<uint32_t, 4096> sOwnerCounts{};
    static void EnsureRunner();
    static TweenValue Read(const Tweener& t);
    static void Write(Tweener& t, const TweenValue& v);
    static void BuildShake(Tweener& t);
    static TweenValue PunchOffset(const Tweener& t, float e);
    static TweenValue ShakeOffset(const Tweener& t, float e);

    static inline std::vector<std::unique_ptr<Tweener>> sSlots;
    static inline std::vector<Tweener*> sFree;
    static inline std::vector<Tweener*> sActive;
    // Above 0 while a tick or a callback runs: dead slots wait for the next safe point.
    static inline int sBusy = 0;
    static inline bool sDirty = false;
};

// The per-frame driver of TweenManager (made on first use; nothing to place in a scene).
class TweenRunner : public Component {
    TAVRINE_TYPE(TweenRunner)

protected:
    void Update() override { TweenManager::Tick(); }
    void OnDestroy() override;
};

} // namespace tavrine
