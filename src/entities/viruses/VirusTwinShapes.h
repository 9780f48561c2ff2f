#pragma once

#include "entities/viruses/VirusBase.h"

namespace tavrine {

class VirusSpriteSteps;

// The kinds drawn with shape images beside the body (two, or one with the second left empty), all in
// the kind's own part sprite.
class VirusTwinShapes : public VirusBase {
    TAVRINE_TYPE(VirusTwinShapes)

public:
    Image* triangleImage1 = nullptr;
    Image* triangleImage2 = nullptr;

protected:
    void OnColorChanged(int index) override;
    virtual const VirusSpriteSteps& shapeSteps() const = 0;
};

} // namespace tavrine
