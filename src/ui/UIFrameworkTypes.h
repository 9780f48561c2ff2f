#pragma once

namespace tavrine {

// Registers the data-binding and widget components so templates can name them; the app calls it at start.
void RegisterUIFrameworkTypes();

} // namespace tavrine
