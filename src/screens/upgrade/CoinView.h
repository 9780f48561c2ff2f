#pragma once

#include "screens/upgrade/UpgradeViewBase.h"

namespace tavrine {

class ButtonPro;
class CoinLevelPanel;

// The coin screen: coin value and idle income, and the way to the VIP page. While it is shown the
// battle screen's level strip steps back.
class CoinView : public UpgradeViewBase {
    TAVRINE_TYPE(CoinView)

public:
    CoinLevelPanel* levelPanel = nullptr;
    ButtonPro* vipBtn = nullptr;
    // The "VIP active" mark, shown exactly while VIP lasts.
    GameObject* vipRewardText = nullptr;

    void OnClickVip();

protected:
    void OnOpen() override;
    void OnClose() override;
    void Redraw() override;
    bool redrawsOnSkinChange() const override { return false; }
};

} // namespace tavrine
