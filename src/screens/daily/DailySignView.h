#pragma once

#include "ui/ViewBase.h"

#include <vector>

namespace tavrine {

class ButtonPro;
class ContentGroup;
class DailySignItem;

struct DailySignClaims {
    int claims = 0;
    float coin = 0;
    float diamond = 0;
};

// The seven-day sign-in: days 1 to 6 in a grid, the big seventh day below, a claim button and a
// claim-doubled-after-an-advert button.
class DailySignView : public ViewBase {
    TAVRINE_TYPE(DailySignView)

public:
    ContentGroup* day6Group = nullptr;
    DailySignItem* day7 = nullptr;
    ButtonPro* receiveBtn = nullptr;
    ButtonPro* receiveBtn2 = nullptr;
    // The panel that pops in on opening (optional).
    RectTransform* panel = nullptr;

    void RefreshUI();
    // The item of day d (1..7), or none.
    DailySignItem* Item(int day) const;

    void OnClickReceive();
    void OnClickReceive2();
    void OnClickDay(int day);
    void OnClickClose();

    // What sign-ins claimed through this screen paid in this run (the run report reads it).
    static const DailySignClaims& claimed() { return sClaimed; }
    static void ResetClaimed() { sClaimed = DailySignClaims{}; }

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void Sign(float multiple);
    void RefuseAndClose();

    static DailySignClaims sClaimed;
};

} // namespace tavrine
