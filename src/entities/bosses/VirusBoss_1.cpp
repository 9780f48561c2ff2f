/*
 * Registers VirusBoss_1 once as a child type of VirusBoss, adding no fields of its own.
 */
#include "entities/bosses/VirusBoss_1.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& VirusBoss_1::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusBoss_1, Component>("Tavrine.VirusBoss_1", &VirusBoss::StaticType());
    return t;
}

} // namespace tavrine
