#pragma once

#include "engine/core/Math.h"

#include <string>

namespace tavrine {

class VirusBase;

// What the battle rules ask of the entities on the field, in one place: how many viruses live,
// placing a new one, and the playfield's size in UI units.
class BattleWorld {
public:
    static int AliveVirusCount();
    // Alive viruses placed by the wave spawner (`matrix`) and pieces born from splits (`pieces`).
    static void CountViruses(int& matrix, int& pieces);
    static Vector2 PlayfieldSize();
    // Makes a virus of the given class ("Tavrine.VirusNormal") and resets it; false when the kind
    // has no template (the entity manager has logged why).
    static bool SpawnVirus(const std::string& typeName, int id, float hp, int size, float speed,
                           Vector2 position, Vector2 direction, Vector2 hpRange, bool isMatrix);

    // What the level reads of a virus named by an event.
    static int VirusSize(const VirusBase* virus);
    static int VirusId(const VirusBase* virus);
    static Vector2 VirusUIPosition(const VirusBase* virus);

    // The aircraft and the revive screen: the aircraft fills the revive call, the revive screen
    // reads which offer it makes.
    static inline void (*reviveAircraft)() = nullptr;
    // Where the ship is, in UI units; false while there is none. The aircraft fills it in.
    static inline bool (*aircraftUIPosition)(Vector2& out) = nullptr;
    static bool AircraftUIPosition(Vector2& out);
    static inline bool isDiamondRevive = false;
    static void ReviveAircraft();
    static void SetReviveKind(bool diamond);
    static void Vibrate(float seconds);
};

} // namespace tavrine
