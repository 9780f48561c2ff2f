/*
 * Keeps the current ship and the enemy-shot function as two unowned pointers, so battle code can
 * reach both without the aircraft's headers.
 */
#include "services/ShipLink.h"

#include "engine/core/Log.h"

namespace tavrine {

namespace {
IShip* sShip = nullptr;
ShipLink::EnemyShotMaker sShotMaker = nullptr;
} // namespace

IShip* ShipLink::Ship() {
    return sShip;
}

void ShipLink::SetShip(IShip* ship) {
    sShip = ship;
}

void ShipLink::ClearShip(const IShip* ship) {
    if (sShip == ship) sShip = nullptr;
}

void ShipLink::SetEnemyShotMaker(EnemyShotMaker maker) {
    sShotMaker = maker;
}

bool ShipLink::FireEnemyShot(Vector2 position, Vector2 direction, float speed) {
    if (sShotMaker) {
        sShotMaker(position, direction, speed);
        return true;
    }
    // The flag is never reset, so only the first shot without a maker is logged in a run.
    static bool sLogged = false;
    if (!sLogged) {
        sLogged = true;
        Log::Error("No one makes enemy shots: the aircraft's types were not registered");
    }
    return false;
}

} // namespace tavrine
