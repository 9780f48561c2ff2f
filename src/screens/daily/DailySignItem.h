#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tavrine {

class ButtonPro;
class Image;
class RadioBase;
class Text;

// One day of the seven-day sign-in: its reward and whether it is still to come, claimable today or
// already claimed.
class DailySignItem : public Component {
    TAVRINE_TYPE(DailySignItem)

public:
    enum State { ToCome = 0, Claimable = 1, Claimed = 2 };

    Text* title = nullptr;
    Image* image = nullptr;
    Text* count = nullptr;
    // Its click event id carries the day.
    ButtonPro* btn = nullptr;
    RadioBase* stateRadio = nullptr;
    RadioBase* bgRadio = nullptr;
    // The day's number on the card (optional).
    Text* dayText = nullptr;

    void SetData(int day);
    int day() const { return mDay; }
    int state() const { return mState; }

    // The amount a day's row pays at x1, as the card shows it: coins are scaled by the sign-in
    // coin formula, diamonds are not.
    static float RewardAmount(int day);
    // A whole number without decimals, otherwise one decimal.
    static std::string PlainNumber(float value);

private:
    int mDay = 0;
    int mState = ToCome;
};

} // namespace tavrine
