#include "data/proxy/DrawReward.h"

#include "engine/core/GameRandom.h"

namespace tavrine {

int Drawer::PickIndexFor(std::span<const DrawReward> prizes, int a) {
    if (prizes.empty()) return -1;
    for (size_t i = 0; i < prizes.size(); ++i) {
        a -= prizes[i].weight;
        if (a <= 0) return static_cast<int>(i);
    }
    return 0;
}

int Drawer::PickIndex(std::span<const DrawReward> prizes) {
    int total = 0;
    for (const auto& p : prizes)
        total += p.weight;
    return PickIndexFor(prizes, GameRandom::Range(0, total));
}

} // namespace tavrine
