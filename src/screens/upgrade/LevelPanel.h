#pragma once

#include "ui/ViewBase.h"

#include <string>
#include <string_view>

namespace tavrine {

class ButtonPro;
class ScrollRect;
class Slider;
class Text;

// The ship's two upgrades for the skin in use: fire power and fire speed, each with its level, its
// value, a fill of level over maximum and the upgrade button with its price.
class LevelPanel : public ViewBase {
    TAVRINE_TYPE(LevelPanel)

public:
    ButtonPro* firePowerUpBtn = nullptr;
    ButtonPro* fireSpeedUpBtn = nullptr;
    Text* firePowerLevelText = nullptr;
    Text* fireSpeedLevelText = nullptr;
    Slider* firePowerFill = nullptr;
    Slider* fireSpeedFill = nullptr;
    ScrollRect* scroll = nullptr;

    void SetData();
    void OnClickFirePowerUp();
    void OnClickFireSpeedUp();

    // "Fire Power\nLv.3  1.3 damage": the stat's name over its level and its value at that level.
    static std::string LevelText(std::string_view nameKey, int level, std::string_view value);
    // A stat's value with what it measures ("8.5 shots/s"): `unitKey` is a text with one
    // placeholder; the number has one decimal at most, halves to the even neighbour.
    static std::string ValueText(std::string_view unitKey, float value);
    // The number ValueText shows.
    static double FireSpeedShown(float shotsPerSecond);
    // Level over maximum for a fill (0 when the maximum is unknown).
    static float Fill(int level, int maxLevel);
};

} // namespace tavrine
