/*
 * Runs the StaticType of the shared boss and its five variants, whose function-local statics
 * register each class once, so a repeated call registers nothing again.
 */
#include "entities/bosses/BossTypes.h"

#include "entities/bosses/VirusBoss.h"
#include "entities/bosses/VirusBoss_1.h"
#include "entities/bosses/VirusBoss_2.h"
#include "entities/bosses/VirusBoss_3.h"
#include "entities/bosses/VirusBoss_4.h"
#include "entities/bosses/VirusBoss_5.h"

namespace tavrine {

void RegisterBossTypes() {
    VirusBoss::StaticType();
    VirusBoss_1::StaticType();
    VirusBoss_2::StaticType();
    VirusBoss_3::StaticType();
    VirusBoss_4::StaticType();
    VirusBoss_5::StaticType();
}

} // namespace tavrine
