#pragma once

#include "entities/bosses/VirusBoss.h"

namespace tavrine {

// The crowned boss: a fan of shots from its lower spikes.
// It plays as the shared boss; its template places the muzzles and its row sets the bursts.
class VirusBoss_1 : public VirusBoss {
    TAVRINE_TYPE(VirusBoss_1)
};

} // namespace tavrine
