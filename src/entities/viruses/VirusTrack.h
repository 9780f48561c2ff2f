#pragma once

#include "entities/viruses/VirusTwinShapes.h"

namespace tavrine {

// A virus with two horns; plays as the base virus, its row sets it apart.
class VirusTrack : public VirusTwinShapes {
    TAVRINE_TYPE(VirusTrack)

protected:
    const VirusSpriteSteps& shapeSteps() const override;
};

} // namespace tavrine
