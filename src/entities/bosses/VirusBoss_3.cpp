/*
 * Registers VirusBoss_3 once as a child type of VirusBoss, adding no fields of its own.
 */
#include "entities/bosses/VirusBoss_3.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& VirusBoss_3::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusBoss_3, Component>("Tavrine.VirusBoss_3", &VirusBoss::StaticType());
    return t;
}

} // namespace tavrine
