/*
 * Touches the StaticType of each weapon, bullet and explosion class here, because a class that
 * registers inside its own StaticType is unknown to the registry until that first call. A new
 * class of this family needs its line in the list.
 */
#include "aircraft/weapons/WeaponTypes.h"

#include "aircraft/weapons/ExplosionWeaponCoverItem.h"
#include "aircraft/weapons/ExplosionWeaponMissileBullet.h"
#include "aircraft/weapons/ExplosionWeaponRailgunBullet.h"
#include "aircraft/weapons/WeaponBulletBase.h"
#include "aircraft/weapons/WeaponCover.h"
#include "aircraft/weapons/WeaponCoverItem.h"
#include "aircraft/weapons/WeaponLaser.h"
#include "aircraft/weapons/WeaponLaserBullet.h"
#include "aircraft/weapons/WeaponMissile.h"
#include "aircraft/weapons/WeaponMissileBullet.h"
#include "aircraft/weapons/WeaponNormal.h"
#include "aircraft/weapons/WeaponNormalBullet.h"
#include "aircraft/weapons/WeaponRailgun.h"
#include "aircraft/weapons/WeaponRailgunBullet.h"
#include "aircraft/weapons/WeaponTwinPods.h"

namespace tavrine {

void RegisterWeaponTypes() {
    // Order is not critical for classes that pass their parent's StaticType as an argument:
    // WeaponNormal would register WeaponTwinPods first by itself. A second call finds the
    // function's static already set and registers nothing again.
    WeaponTwinPods::StaticType();
    WeaponNormal::StaticType();
    WeaponLaser::StaticType();
    WeaponMissile::StaticType();
    WeaponRailgun::StaticType();
    WeaponCover::StaticType();
    WeaponCoverItem::StaticType();
    WeaponBulletBase::StaticType();
    WeaponNormalBullet::StaticType();
    WeaponLaserBullet::StaticType();
    WeaponMissileBullet::StaticType();
    WeaponRailgunBullet::StaticType();
    ExplosionWeaponMissileBullet::StaticType();
    ExplosionWeaponRailgunBullet::StaticType();
    ExplosionWeaponCoverItem::StaticType();
}

} // namespace tavrine
