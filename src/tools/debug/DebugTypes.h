#pragma once

namespace tavrine {

// Registers the debug console's classes so that their templates can name them.
void RegisterDebugTypes();

} // namespace tavrine
