#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class ButtonPro;
class DataProxy;
class Image;
class Text;

// What the coin and energy exchanges share: the player picks an amount of diamonds with + and -,
// sees the cost and the gain, and exchanges. Every opening starts from zero diamonds; the level
// strip behind stays still while the dialog is up.
class DiamondExchangeView : public ViewBase {
    TAVRINE_TYPE(DiamondExchangeView)

public:
    ButtonPro* addBtn = nullptr;
    ButtonPro* subBtn = nullptr;
    ButtonPro* exchangeBtn = nullptr;
    Image* costIcon = nullptr;
    Text* costText = nullptr;
    Image* gainIcon = nullptr;
    Text* gainText = nullptr;

    // The diamonds chosen.
    float current() const { return mCurrent; }

    void OnClickAdd();
    void OnClickSub();
    void OnClickExchange();
    void OnClickClose();
    virtual void Refresh() = 0;

protected:
    void OnOpen() override;
    void OnClose() override;

    // Diamonds one tap of + or - moves.
    virtual float Step(float diamonds) const = 0;
    // The most diamonds that can be chosen out of those held.
    virtual float Cap(float diamonds) const { return diamonds; }
    // A reason + must not add (shown by the override); false lets the tap go on.
    virtual bool RefuseAdd() { return false; }
    virtual void Exchange(DataProxy& d, float diamonds) = 0;
    // After a successful exchange, before the view closes.
    virtual void OnExchanged() {}
    // The cost text and the greying the two exchanges share.
    void RefreshCommon(bool addGrey);

    float mCurrent = 0;
};

} // namespace tavrine
