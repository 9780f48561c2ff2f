#pragma once

#include "entities/bosses/VirusBoss.h"

namespace tavrine {

// The fortress boss: its three cannons underneath fire long bursts.
// It plays as the shared boss; its template places the muzzles and its row sets the bursts.
class VirusBoss_2 : public VirusBoss {
    TAVRINE_TYPE(VirusBoss_2)
};

} // namespace tavrine
