// Sequences: the builder, and the part of the manager that plays a sequence's items.
#include "engine/tween/TweenSequence.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace tavrine {

TweenSequence& TweenSequence::Insert(float at, TweenHandle tween) {
    Tweener* s = mSequence.live();
    Tweener* item = tween.live();
    if (s && item) TweenManager::AddToSequence(s, item, at);
    return *this;
}

TweenSequence& TweenSequence::Append(TweenHandle tween) {
    return Insert(length(), tween);
}

TweenSequence& TweenSequence::Join(TweenHandle tween) {
    Tweener* s = mSequence.live();
    // lastInsertAt is the start after clamping, so joined items share exactly the same start.
    return Insert(s ? s->lastInsertAt : 0, tween);
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // The pause only lengthens duration, which is where the next Append goes; a negative interval
    // counts as 0.
    if (Tweener* s = mSequence.live(); s && !s->started) s->duration = length() + std::max(0.0f, seconds);
    return *this;
}

float TweenSequence::length() const {
    Tweener* s = mSequence.live();
    return s ? s->duration : 0;
}

TweenHandle TweenSequence::MakeCallback() {
    return TweenHandle(Tween::MakeCustom(0, 1));
}

// The latest end among the items, or the stored duration if longer. An item at 1 s with a 0.5 s
// delay, lasting 2 s and looping 3 times, ends at 1 + 0.5 + 6 = 7.5. Endless loops (-1) count as
// one play. A nested sequence not yet started is measured again, since it may have grown after it
// was added.
float TweenManager::SequenceLength(const Tweener& t) {
    float length = t.duration; // intervals made it at least this long
    for (const Tweener::SequenceItem& item : t.items) {
        const Tweener& c = *item.tween;
        // The slot now holds another tween, so its times say nothing about this sequence.
        if (c.generation != item.generation) continue;
        const float d = c.mode == TweenMode::Sequence && !c.started ? SequenceLength(c) : c.duration;
        length = std::max(length, c.sequenceAt + c.delay + d * static_cast<float>(std::max(1, c.loops)));
    }
    return length;
}

bool TweenManager::AddToSequence(Tweener* sequence, Tweener* item, float at) {
    if (!sequence || !item || !sequence->alive || !item->alive) return false;
    if (sequence->started || item->started || item->parent || item == sequence) {
        Log::Warning("A tween can join a sequence only before either has started, and only one sequence");
        return false;
    }
    item->parent = sequence;
    item->sequenceAt = std::max(0.0f, at);
    sequence->items.push_back({item, item->generation});
    sequence->lastInsertAt = item->sequenceAt;
    // Measured after the push so the new item counts; max keeps the duration from shrinking.
    sequence->duration = std::max(sequence->duration, SequenceLength(*sequence));
    return true;
}

void TweenManager::DriveSequence(Tweener& s, float time, bool forward) {
    const size_t n = s.items.size();
    // Rewinds first, latest item first, so an earlier item on the same property has the last word.
    for (size_t k = n; k-- > 0;) {
        Tweener& c = *s.items[k].tween;
        if (c.generation != s.items[k].generation || !c.alive || c.targetGone()) continue;
        if (time - c.sequenceAt - c.delay < 0 && c.sequencePhase != 0) {
            if (c.started) Apply(c, 0, 0);
            c.sequencePhase = 0;
        }
    }
    for (size_t k = 0; k < n; ++k) {
        Tweener& c = *s.items[k].tween;
        if (c.generation != s.items[k].generation || !c.alive || c.targetGone()) continue;
        const float local = time - c.sequenceAt - c.delay;
        if (local < 0) continue;
        if (!c.started) {
            Startup(c);
            if (!c.alive || !s.alive) return;
        }
        // An item looping forever plays once inside a sequence.
        const int loops = std::max(1, c.loops);
        const float total = c.duration * static_cast<float>(loops);
        // A zero-length item always lands here, so the divisions by c.duration below never see 0.
        if (local >= total - Tweener::kEndSlack) {
            if (c.sequencePhase == 2) continue; // its end is already applied
            c.sequencePhase = 2;
            c.loopsDone = loops;
            Apply(c, 1, loops - 1);
            c.onUpdate();
            // Backward play applies the end value without the completion. onUpdate may have killed
            // the item or the sequence, so both are checked again, and the flag is set before the
            // call so a nested pass cannot run it twice.
            if (forward && !c.sequenceDone && c.alive && s.alive) {
                c.sequenceDone = true;
                c.onComplete();
            }
            if (!s.alive) return;
            continue;
        }
        c.sequencePhase = 1;
        // With a duration of 2 and 3 loops, local 5 gives loop 2 and fraction (5 - 4) / 2 = 0.5.
        // The min keeps rounding from reaching a loop past the last.
        const int loop = std::min(static_cast<int>(local / c.duration), loops - 1);
        c.loopsDone = loop;
        Apply(c, (local - static_cast<float>(loop) * c.duration) / c.duration, loop);
        c.onUpdate();
        // The callback may have killed the sequence, and then the remaining items must stay as
        // they are.
        if (!s.alive) return;
    }
}

} // namespace tavrine
