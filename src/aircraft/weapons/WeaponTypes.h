#pragma once

namespace tavrine {

// Registers the special weapons, their shots and their bursts with the class registry, so their
// templates can name them.
void RegisterWeaponTypes();

} // namespace tavrine
