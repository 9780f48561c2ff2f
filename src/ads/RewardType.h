#pragma once

#include <string_view>

namespace tavrine {

// What a rewarded advert pays for.
enum class RewardType {
    Null = 0,
    GetMoney = 1,
    DoubleMoney = 2,
    Upgrade = 3,
    GetSkin = 4,
    Revive = 5,
    SkinProgress = 6,
    Test = 7,
    TripleReward = 8,
    ReviveNow = 9,
    GetDiamond = 10,
    GetCollection = 11,
    GetIdleBonus = 12,
    GetDailyBonus = 13,
    TryWeapon = 14,
    GetMysticalBonus = 15,
    GetFreeEnergyDraw = 16,
};

// The analytics placement name of a reward type; empty for Null and unknown values.
std::string_view GetGAPlacementByRewardType(RewardType type);

} // namespace tavrine
