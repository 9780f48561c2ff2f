#pragma once

namespace tavrine {

// Where a view is shown: Top draws above Common, Common above Bottom.
enum class UILayer { Common = 0, Top = 1, Bottom = 2 };

} // namespace tavrine
