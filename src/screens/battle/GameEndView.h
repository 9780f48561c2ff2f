#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class RadioBase;
class Text;

// The end of a battle: its coins and the outcome, taken as they are, tripled for a rewarded
// advert, or now and then traded for a try at the mystical bonus.
class GameEndView : public ViewBase {
    TAVRINE_TYPE(GameEndView)

public:
    Text* coinText = nullptr;
    // 0 won, 1 lost.
    RadioBase* winLoseRadio = nullptr;
    GameObject* mysticalBonus = nullptr;
    // Holds the triple-reward button.
    GameObject* bonusObj = nullptr;

    void OnClickReceive();
    void OnClickTriple();
    void OnClickMysticalBonus();

    // Coins of the burst that flies to the counter on the main screen.
    static constexpr int kFinishCoins = 20;
    // Below this a battle paid nothing worth showing (or tripling).
    static constexpr float kNoCoins = 1e-4f;
    static bool HasCoins(float coins);

protected:
    void OnOpen() override;

private:
    void Finish();
    bool mFinished = false;
};

} // namespace tavrine
