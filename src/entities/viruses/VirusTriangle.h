#pragma once

#include "entities/viruses/VirusBase.h"

namespace tavrine {

// The plain three-cornered virus: nothing beyond the base.
class VirusTriangle : public VirusBase {
    TAVRINE_TYPE(VirusTriangle)
};

} // namespace tavrine
