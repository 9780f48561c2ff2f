#pragma once

namespace tavrine {

// Registers the mining planet's classes so that its templates can name them.
void RegisterMiningTypes();

} // namespace tavrine
