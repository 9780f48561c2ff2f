#pragma once

namespace tavrine {

// Registers the buff pick-up with the class registry (call once at start, before entity templates load).
void RegisterBuffTypes();

} // namespace tavrine
