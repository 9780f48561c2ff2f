#pragma once

#include "aircraft/WeaponBase.h"

namespace tavrine {

// The empty slot: a weapon of id 0 that never recharges and never fires.
class WeaponNone : public WeaponBase {
    TAVRINE_TYPE(WeaponNone)
};

} // namespace tavrine
