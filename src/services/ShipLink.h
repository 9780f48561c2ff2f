#pragma once

#include "engine/core/Math.h"

namespace tavrine {

class Component;

// The player's ship as the rest of the battle sees it: viruses aim at it, tether it and shoot at it
// through here, without including the aircraft.
class IShip {
public:
    // The ship's own component: a weak reference to it tells whether this ship is still there.
    virtual Component& shipComponent() = 0;
    // The nose in the UI space, where viruses aim and tether.
    virtual Vector2 headPosition() const = 0;
    // The share of its full speed the ship moves at; slowing viruses multiply it and divide it back.
    virtual float moveSpeedRatio() const = 0;
    virtual void SetMoveSpeedRatio(float ratio) = 0;

protected:
    ~IShip() = default;
};

class ShipLink {
public:
    // Makes an enemy shot at a UI position flying along a unit direction, aimed at the ship.
    using EnemyShotMaker = void (*)(Vector2 position, Vector2 direction, float speed);

    // The ship in play: set while its object is active, none once it went back to its pool.
    static IShip* Ship();
    static void SetShip(IShip* ship);
    // Removes the ship only if it is the one in play, so a ship leaving never unsets its successor.
    static void ClearShip(const IShip* ship);

    // The aircraft library installs the maker with its types.
    static void SetEnemyShotMaker(EnemyShotMaker maker);
    // False (logged once) when no maker is installed.
    static bool FireEnemyShot(Vector2 position, Vector2 direction, float speed);
};

} // namespace tavrine
