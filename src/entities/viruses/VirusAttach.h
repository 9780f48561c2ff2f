#pragma once

#include "entities/viruses/VirusBase.h"

#include <vector>

namespace tavrine {

// A virus with suckers round its body; plays as the base virus.
class VirusAttach : public VirusBase {
    TAVRINE_TYPE(VirusAttach)

public:
    GameObject* shapesRoot = nullptr; // parent of the sucker images
    std::vector<Image*> shapes;

protected:
    void Awake() override;
    void OnColorChanged(int index) override;
};

} // namespace tavrine
