#pragma once

#include "data/proxy/DataServices.h"

namespace tavrine {

// The resource-gain effect: "+amount" flies in and the resource's icons stream to its counter.
class ResAddEffect {
public:
    static void Play(ResType type, int amount);
};

} // namespace tavrine
