#pragma once

namespace tavrine {

// Makes the ship's classes known by name ("Tavrine.Aircraft", "Tavrine.Bullet", ...), so entity
// templates can carry them, and tells the trigger grid which of their pairs never matter. Call once
// at start-up, before the entity pools are warmed. Also installs the bosses' shots at the ship.
void RegisterAircraftTypes();

} // namespace tavrine
