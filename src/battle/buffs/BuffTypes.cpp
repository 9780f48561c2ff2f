/*
 * Registers the pick-up type through its StaticType, so that nothing need be created first.
 */
#include "battle/buffs/BuffTypes.h"

#include "battle/buffs/Buff.h"

namespace tavrine {

void RegisterBuffTypes() {
    Buff::StaticType();
}

} // namespace tavrine
