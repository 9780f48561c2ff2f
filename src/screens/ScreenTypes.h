#pragma once

namespace tavrine {

// Makes the screen classes known to the registry, so their templates can name them.
void RegisterScreenTypes();

} // namespace tavrine
