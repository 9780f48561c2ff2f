#pragma once

namespace tavrine {

// Registers the virus kinds and the virus explosion with the class registry, so that entity
// templates and the wave spawner can make them by name ("Tavrine.VirusDart"). Call once at start,
// before the entity templates load.
void RegisterVirusTypes();

} // namespace tavrine
