#pragma once

namespace tavrine {

// Makes the collider classes known by name, so entity templates can carry them.
void RegisterPhysicsTypes();

} // namespace tavrine
