#pragma once

#include "entities/bosses/VirusBoss.h"

namespace tavrine {

// The winged boss: twin cannons fire quick narrow streams.
// It plays as the shared boss; its template places the muzzles and its row sets the bursts.
class VirusBoss_4 : public VirusBoss {
    TAVRINE_TYPE(VirusBoss_4)
};

} // namespace tavrine
