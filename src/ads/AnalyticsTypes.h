#pragma once

#include <string_view>

namespace tavrine {

// Currencies, items and reasons of resource events; their member names are what the analytics see.
enum class Currency { Coin = 0, Money = 1, Diamond = 2, Heart = 3, Star = 4, Flower = 5 };

enum class GameItem {
    Item001 = 0,
    Item002,
    Item003,
    Item004,
    Item005,
    Item006,
    Item007,
    Item008,
    Item009,
    Item010,
    Item011,
};

enum class Reason {
    DailyReward = 0,
    LevelPassReward = 1,
    LevelPassRewardDouble = 2,
    VideoReward = 3,
    TaskReward = 4,
    LevelUpReward = 5,
    InGameReward = 6,
    LuckyWheelReward = 7,
    BuildingOutput = 8,
    TreasureReward = 9,
    Upgrade = 100,
    StorePurchase = 101,
    SpecialLevelCost = 102,
    BuyItem = 103,
    Unlock = 104,
    Use = 105,
};

// Empty for a value outside the enumeration.
std::string_view CurrencyName(Currency c);
std::string_view GameItemName(GameItem item);
std::string_view ReasonName(Reason r);

} // namespace tavrine
