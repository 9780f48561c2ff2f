#pragma once

#include "data/proxy/DataServices.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tavrine {

class GameObject;

// One prize of the energy wheel: a resource, how much of it, and its share of the draws.
struct DrawReward {
    ResType type = ResType::Coin;
    float count = 0;
    int weight = 0;
};
void to_json(nlohmann::json& j, const DrawReward& r);
void from_json(const nlohmann::json& j, DrawReward& r);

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

    // Seconds per degree of the spin's turn.
    static constexpr float kDegreesPerSecond = 1000;
    static constexpr float kBlinkStep = 0.1f;

    // The winning index for a draw a in [0, total weight): the first prize whose running
    // remainder a - w0 - w1 ... reaches 0 or less; the first prize when none does.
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
