#pragma once

#include "data/proxy/DataServices.h"

#include <span>

namespace tavrine {

// One prize of the energy drawer's wheel; the list is content of the drawer screen.
struct DrawReward {
    ResType type = ResType::Thank;
    float count = 0;
    int weight = 0;
};

// The wheel's pick: a uniform integer a in [0, total weight); walking the prizes, a -= weight and
// the first prize that brings a to 0 or below wins (so the first prize also wins a = its weight,
// and the last one loses a draw). None winning gives the first prize; no prizes give -1.
class Drawer {
public:
    static int PickIndex(std::span<const DrawReward> prizes);
    // The same for a given draw a (tests, replays).
    static int PickIndexFor(std::span<const DrawReward> prizes, int a);
};

} // namespace tavrine
