#pragma once

#include "engine/tween/TweenHandle.h"

#include <utility>

namespace tavrine {

// Tweens played one after another or side by side as one tween: loops, delay, callbacks and kills
// of the sequence (through handle()) apply to the whole. Items are added before it starts, and
// their start values are taken when the sequence reaches them. An item's own completion runs
// when a forward play passes its end; an item that loops forever plays once.
class TweenSequence {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenHandle sequence) : mSequence(sequence) {}

    // After everything added so far.
    TweenSequence& Append(TweenHandle tween);
    // Alongside the item added last.
    TweenSequence& Join(TweenHandle tween);
    TweenSequence& Insert(float atSeconds, TweenHandle tween);
    TweenSequence& AppendInterval(float seconds);
    template <class F> TweenSequence& AppendCallback(F&& f) {
        return InsertCallback(length(), std::forward<F>(f));
    }
    template <class F> TweenSequence& InsertCallback(float atSeconds, F&& f) {
        TweenHandle call = MakeCallback();
        call.OnComplete(std::forward<F>(f));
        return Insert(atSeconds, call);
    }

    TweenHandle& handle() { return mSequence; }
    // Seconds of one play of the sequence as built so far.
    float length() const;

private:
    static TweenHandle MakeCallback();

    TweenHandle mSequence;
};

} // namespace tavrine
