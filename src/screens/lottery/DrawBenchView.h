#pragma once

#include "engine/core/Task.h"
#include "ui/ViewBase.h"

namespace tavrine {

class ButtonPro;
class Text;

// The mystery bonus of the battle end: after an advert the lever drops, the reel of multipliers
// spins for four to six seconds, brakes, and the cell it stops on multiplies the battle's coins.
// Until the lever drops, the close button and Back lead back to the end screen.
class DrawBenchView : public ViewBase {
    TAVRINE_TYPE(DrawBenchView)

public:
    // The reel strip; cell k (multiplier k + 1) is in the window when its y is k x kCell.
    RectTransform* numLoop = nullptr;
    RectTransform* stickDot = nullptr;
    RectTransform* stick = nullptr;
    ButtonPro* receiveBtn = nullptr;
    ButtonPro* closeBtn = nullptr;
    // The battle's coins that the reel multiplies (optional).
    Text* coinText = nullptr;

    bool mNumLoopStart = false;
    float maxSpeed = 5000;
    float accSpeed = 3000;
    float decSpeed = -2000;
    float speed = 0;
    float mCD = 0;
    float posY = 0;
    float lastPosY = 0;

    static constexpr float kCell = 300;
    static constexpr float kLoop = 3000;
    static constexpr float kLeverUp = 175;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kFinishDelay = 1.5f;

    // The cell a reel standing at y settles on: y / kCell to the nearest whole number, halves to even.
    static int SettleCell(float y);
    // The multiplier paid, 0 until the reel has settled.
    int multiplier() const { return mMultiplier; }

    void OnClickReceive();
    void OnClickClose();
    void PullLever();

protected:
    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    bool OnBack() override;

private:
    void Stop();
    Task Finish();
    bool mPulled = false;
    int mMultiplier = 0;
};

} // namespace tavrine
