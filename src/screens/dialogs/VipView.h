#pragma once

#include "ui/ViewBase.h"

#include <cstdint>
#include <string>

namespace tavrine {

class ContentGroup;
class GameObject;
class RadioBase;
class Text;

// The VIP page: the five benefits, the subscribe button, the daily diamonds while VIP, and the
// expiry time. It redraws on every data change and when the subscription runs out while it shows.
class VipView : public ViewBase {
    TAVRINE_TYPE(VipView)

public:
    static constexpr int kVipShopRow = 6;

    ContentGroup* rewardGroup = nullptr;
    // 0: not VIP, 1: VIP with today's reward to take, 2: VIP with it taken.
    RadioBase* radioBtn = nullptr;
    GameObject* expirationObj = nullptr;
    Text* expirationTime = nullptr;
    bool lastIsVip = false;

    void Redraw();
    void OnClickVip();
    void OnClickReward();
    void OnClickRestore();
    void OnClickClose();

    // ticks (100 ns since 1 January of year 1) as "yyyy-MM-dd HH:mm:ss".
    static std::string FormatTicks(int64_t ticks);

protected:
    void OnOpen() override;
    void Update() override;
};

} // namespace tavrine
