#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class Button;
class Image;
class Text;

// The idle-income widget of the main screen: a ring that fills once per refresh period, the pool's
// amount (refreshed when the ring completes) and the collect button.
class CoinIncomePanel : public Component {
    TAVRINE_TYPE(CoinIncomePanel)

public:
    Button* receiveBtn = nullptr;
    Image* imageFill = nullptr;
    Text* countText = nullptr;

    float refreshCD() const { return mRefreshCD; }
    // What the collect button does; the number of flying coins launched (0: nothing collected).
    int Receive();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowTotal(float total, bool zeroBelowOne);

    float mRefreshCD = 0;
};

} // namespace tavrine
