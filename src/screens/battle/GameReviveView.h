#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class RadioBase;
class Text;

// After a crash that may still be revived: a countdown with one revival offer, for a rewarded
// advert or (VIP players) for one diamond. At zero the run is lost.
class GameReviveView : public ViewBase {
    TAVRINE_TYPE(GameReviveView)

public:
    Text* countDownText = nullptr;
    // 0 shows the advert revival button, 1 the diamond one.
    RadioBase* btnRadio = nullptr;
    bool pause = false;

    float countDown() const { return mCountDown; }
    // Which offer the level mode made before opening the view.
    static bool isDiamondRevive();

    void OnClickAdRevive();
    void OnClickDiamondRevive();
    // Tapping the countdown skips the rest of the current second.
    void OnClickFastForward();

protected:
    void OnOpen() override;
    void Update() override;

private:
    void Revive();
    void ShowCount(int m);

    float mCountDown = 0;
    int mLast = -1;
    bool mDecided = false;
    int mOffer = 0; // counts the openings, so an advert pays only the offer it was watched for
};

} // namespace tavrine
