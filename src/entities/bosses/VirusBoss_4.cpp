/*
 * Registers VirusBoss_4 once as a child type of VirusBoss, adding no fields of its own.
 */
#include "entities/bosses/VirusBoss_4.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& VirusBoss_4::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusBoss_4, Component>("Tavrine.VirusBoss_4", &VirusBoss::StaticType());
    return t;
}

} // namespace tavrine
