#pragma once

#include "entities/viruses/VirusBase.h"

namespace tavrine {

// A virus that regrows a share (effect1) of its hit points at every skill, never past its total.
class VirusRecover : public VirusBase {
    TAVRINE_TYPE(VirusRecover)

protected:
    void OnSkillTrigger() override;
};

} // namespace tavrine
