/*
 * Turns enumeration values into text by using the number as an index into constant tables. The
 * order of each table therefore has to follow the values of its enumeration.
 */
#include "ads/AnalyticsTypes.h"

#include <iterator>

namespace tavrine {

namespace {
// N comes from the array itself, so a longer table needs no change here. Negative or too large
// indexes give an empty view.
template <size_t N> std::string_view At(const std::string_view (&names)[N], int i) {
    return i >= 0 && i < static_cast<int>(N) ? names[i] : std::string_view{};
}
} // namespace

std::string_view CurrencyName(Currency c) {
    static constexpr std::string_view kNames[] = {"Coin", "Money", "Diamond", "Heart", "Star", "Flower"};
    return At(kNames, static_cast<int>(c));
}

std::string_view GameItemName(GameItem item) {
    static constexpr std::string_view kNames[] = {"Item001", "Item002", "Item003", "Item004",
                                                  "Item005", "Item006", "Item007", "Item008",
                                                  "Item009", "Item010", "Item011"};
    return At(kNames, static_cast<int>(item));
}

std::string_view ReasonName(Reason r) {
    static constexpr std::string_view kRewards[] = {
        "DailyReward",   "LevelPassReward", "LevelPassRewardDouble", "VideoReward",    "TaskReward",
        "LevelUpReward", "InGameReward",    "LuckyWheelReward",      "BuildingOutput", "TreasureReward"};
    static constexpr std::string_view kCosts[] = {"Upgrade", "StorePurchase", "SpecialLevelCost",
                                                  "BuyItem", "Unlock",        "Use"};
    const int i = static_cast<int>(r);
    // Costs start at 100: Unlock is 104, so index 4 of kCosts. Values 10 to 99 fall past the ten
    // rewards and give an empty view.
    return i >= 100 ? At(kCosts, i - 100) : At(kRewards, i);
}

} // namespace tavrine
