#include "aircraft/AircraftTypes.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftAnimation.h"
#include "aircraft/AircraftFire.h"
#include "aircraft/AircraftInputHandle.h"
#include "aircraft/AircraftMovement.h"
#include "aircraft/AircraftSkin.h"
#include "aircraft/AircraftSupport.h"
#include "aircraft/AircraftWeapon.h"
#include "aircraft/Bullet.h"
#include "aircraft/Coin.h"
#include "aircraft/ExplosionBullet.h"
#include "aircraft/ExplosionCrash.h"
#include "aircraft/WeaponBase.h"
#include "aircraft/WeaponNone.h"
#include "aircraft/bot/BattleBot.h"
#include "aircraft/weapons/WeaponTypes.h"
#include "engine/physics/TriggerGrid.h"
#include "services/ShipLink.h"

namespace tavrine {

void RegisterAircraftTypes() {
    Aircraft::StaticType();
    AircraftAnimation::StaticType();
    AircraftFire::StaticType();
    AircraftInputHandle::StaticType();
    AircraftMovement::StaticType();
    AircraftSkin::StaticType();
    AircraftSupport::StaticType();
    AircraftWeapon::StaticType();
    Bullet::StaticType();
    Coin::StaticType();
    ExplosionBullet::StaticType();
    ExplosionCrash::StaticType();
    WeaponBase::StaticType();
    WeaponNone::StaticType();
    RegisterWeaponTypes();
    BattleBot::StaticType();

    // A stream of bullets overlaps itself all the time and passes over buff pick-ups; neither pair
    // means anything, so the trigger grid need not report them.
    TriggerGrid::IgnoreTagPair("Bullet", "Bullet");
    TriggerGrid::IgnoreTagPair("Bullet", "Buff");

    // Bosses shoot the ship's own kind of bullet, aimed at the ship.
    ShipLink::SetEnemyShotMaker([](Vector2 position, Vector2 direction, float speed) {
        if (Bullet* bullet = Bullet::Create())
            bullet->Reset(position, 0, 0, speed, direction, Bullet::kTagAircraft);
    });
}

} // namespace tavrine
