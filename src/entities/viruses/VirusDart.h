#pragma once

#include "entities/viruses/VirusTwinShapes.h"

namespace tavrine {

// A dart-tipped virus; plays as the base virus, its row sets it apart.
class VirusDart : public VirusTwinShapes {
    TAVRINE_TYPE(VirusDart)

protected:
    const VirusSpriteSteps& shapeSteps() const override;
};

} // namespace tavrine
