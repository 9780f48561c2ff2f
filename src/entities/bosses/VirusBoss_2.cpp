/*
 * Registers VirusBoss_2 once as a child type of VirusBoss, adding no fields of its own.
 */
#include "entities/bosses/VirusBoss_2.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& VirusBoss_2::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusBoss_2, Component>("Tavrine.VirusBoss_2", &VirusBoss::StaticType());
    return t;
}

} // namespace tavrine
