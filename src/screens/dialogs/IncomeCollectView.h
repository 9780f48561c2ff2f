#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class Text;

// Offered when the idle-income pool is full: take the coins as they are, or watch a rewarded
// advert for twice as many. The doubled payment is made only when the advert pays out.
class IncomeCollectView : public ViewBase {
    TAVRINE_TYPE(IncomeCollectView)

public:
    static constexpr int kMaxCoins = 15;

    Text* normal = nullptr;
    Text* rewards = nullptr;

    void OnClickReceive();
    void OnClickReward();

    // Coins of the collection effect for a pool of `total`: one per income period, 1 to 15.
    static int EffectCoins(float total);

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void Collect(float multiple);

    bool mCollected = false;
};

} // namespace tavrine
