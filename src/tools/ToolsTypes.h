#pragma once

namespace tavrine {

// Registers the components of the tools that scene data may carry; the app calls it at start.
void RegisterToolsTypes();

} // namespace tavrine
