#pragma once

#include "entities/viruses/VirusTwinShapes.h"

namespace tavrine {

// A virus with two round lobes; plays as the base virus, its row sets it apart.
class VirusDodge : public VirusTwinShapes {
    TAVRINE_TYPE(VirusDodge)

protected:
    const VirusSpriteSteps& shapeSteps() const override;
};

} // namespace tavrine
