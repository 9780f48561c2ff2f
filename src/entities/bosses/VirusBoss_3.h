#pragma once

#include "entities/bosses/VirusBoss.h"

namespace tavrine {

// The giant boss: it has a boss's body and pulse but no weapon, and roams like an ordinary virus,
// falling through the field and coming back at the top.
class VirusBoss_3 : public VirusBoss {
    TAVRINE_TYPE(VirusBoss_3)

protected:
    void UpdatePosition() override { VirusBase::UpdatePosition(); }
    void Tick() override {}
};

} // namespace tavrine
