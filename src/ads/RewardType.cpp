/*
 * Maps a reward type to its analytics placement name by using the enum's value as an index into a
 * fixed table.
 */
#include "ads/RewardType.h"

namespace tavrine {

std::string_view GetGAPlacementByRewardType(RewardType type) {
    // The order must match the enum's values: TripleReward is 8 and picks kNames[8],
    // "Triple_Reward". A name inserted midway shifts every later one.
    static constexpr std::string_view kNames[] = {"",
                                                  "Get_Money",
                                                  "Double_Money",
                                                  "Upgrade",
                                                  "Get_Skin",
                                                  "Revive",
                                                  "SkinProgress",
                                                  "Test",
                                                  "Triple_Reward",
                                                  "Revive_Now",
                                                  "Get_Diamond",
                                                  "Get_Collection",
                                                  "Get_Idle_Bonus",
                                                  "Get_Daily_Bonus",
                                                  "Try_Weapon",
                                                  "Get_Mystical_Bonus",
                                                  "Get_Free_Energy_Draw"};
    int i = static_cast<int>(type);
    // The table has 17 entries, so 16 is the last valid index; -1 or 17 gives an empty view
    // instead of a read outside the table.
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::string_view{};
}

} // namespace tavrine
