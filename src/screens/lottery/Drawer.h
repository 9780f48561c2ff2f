#pragma once

#include "data/proxy/DrawReward.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <vector>

namespace tavrine {

class GameObject;

// The prize wheel: draws a prize by weight, turns so that prize stops under the pointer at the
// top, and blinks its highlight. Prize i sits (360 / prizes) x i degrees anticlockwise from the
// top of the unturned wheel.
class Drawer : public Component {
    TAVRINE_TYPE(Drawer)

public:
    std::vector<DrawReward> prizes;
    // The part that turns; the object itself when unset.
    RectTransform* wheel = nullptr;
    // Lit over the pointer when a prize is won.
    GameObject* highlight = nullptr;

    // Degrees the spin's turn takes per second of its duration.
    static constexpr float kDegreesPerSecond = 1000;
    static constexpr float kBlinkStep = 0.1f;

    // The winning index for a draw a in [0, total weight): the first prize whose running
    // remainder a - w0 - w1 ... reaches 0 or less (so the first prize also wins a = its weight
    // and the last one loses a draw); the first prize when none does, -1 with no prizes.
    // A negative weight counts as 0.
    int PrizeIndexOf(int a) const;
    int totalWeight() const;
    // Chooses the prize (returned through `prize`), starts the turn and gives its duration in seconds.
    float PlayRotateAnimation(DrawReward& prize);
    // The highlight: on at once, then every 0.1 s off and on again, ending lit (0.7 s).
    Task PlayBingoAnimation();
    int lastIndex() const { return mLastIndex; }

private:
    RectTransform& turning();
    int mLastIndex = -1;
};

} // namespace tavrine
