#pragma once

namespace tavrine {

// Makes the main-screen classes known to the registry (so their templates can name them) and
// routes the data rules' toasts into the toast queue.
void RegisterHomeScreenTypes();

} // namespace tavrine
