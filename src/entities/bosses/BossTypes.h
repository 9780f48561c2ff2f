#pragma once

namespace tavrine {

// Registers the boss classes so that waves and templates can name them.
void RegisterBossTypes();

} // namespace tavrine
