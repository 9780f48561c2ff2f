#pragma once

#include "entities/viruses/VirusBase.h"

#include <vector>

namespace tavrine {

// A virus ringed by little bombs on a round base; plays as the base virus.
class VirusBomb : public VirusBase {
    TAVRINE_TYPE(VirusBomb)

public:
    Image* shapeBase = nullptr;
    GameObject* shapesRoot = nullptr; // parent of the bomb images
    std::vector<Image*> shapes;

protected:
    void Awake() override;
    void OnColorChanged(int index) override;
};

} // namespace tavrine
