#pragma once

#include <cstdint>

namespace tavrine {

// The player's figures that follow from the saved records and the upgrade tables: levels, their
// values, costs and maxima, the VIP state and the clamped streak. Read-only and free of side
// effects, so formulas and the data proxy see the same numbers.
class PlayerStats {
public:
    static constexpr float kVipSeconds = 604800; // seven days

    // The aircraft is the skin in use.
    static int32_t firePowerLevel();
    static float firePower();
    static float firePowerUpCost();
    static int32_t firePowerMaxLevel();
    static int32_t fireSpeedLevel();
    static float fireSpeed();
    static float fireSpeedUpCost();
    static int32_t fireSpeedMaxLevel();
    static int32_t coinValueLevel();
    static float coinValue();
    static float coinValueUpCost();
    static int32_t coinValueMaxLevel();
    static int32_t coinIncomeLevel();
    // Coins per second, tripled while VIP.
    static float coinIncome();
    static float coinIncomeUpCost();
    static int32_t coinIncomeMaxLevel();
    static float vipCoinValueMul() { return IsVip() ? 3.0f : 1.0f; }

    // Seconds of VIP left: 0 when never bought, negative once over.
    static double VipRemain();
    static bool IsVip() { return VipRemain() > 0; }
    // The saved streak read through -6..6.
    static int32_t streak();
};

} // namespace tavrine
