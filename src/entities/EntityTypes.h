#pragma once

namespace tavrine {

// Makes the entity managers and behaviours, and the colliders entity templates carry, known by name.
void RegisterEntityTypes();

} // namespace tavrine
