#pragma once

#include "entities/viruses/VirusTwinShapes.h"

namespace tavrine {

// A fanged virus; plays as the base virus, its row sets it apart.
class VirusVampire : public VirusTwinShapes {
    TAVRINE_TYPE(VirusVampire)

protected:
    const VirusSpriteSteps& shapeSteps() const override;
};

} // namespace tavrine
