#pragma once

#include "entities/bosses/VirusBoss.h"

namespace tavrine {

// The gear boss: a turning spray. Every volley turns each muzzle `angle` degrees further before it
// fires, and a burst is Count + 1 volleys, so the shots wind out in spiral arms.
class VirusBoss_5 : public VirusBoss {
    TAVRINE_TYPE(VirusBoss_5)

public:
    float angle = 18; // degrees each muzzle turns per volley
    int curCount = 0; // volleys fired in the current burst

    // Volleys in a burst, less one: the row's volley count x 20 + 5.
    int Count() const { return TotalRow() * 20 + 5; }

    void FireOnce() override;
};

} // namespace tavrine
