#pragma once

namespace tavrine {

// Registers the classes of this screen family so that their templates can name them.
void RegisterLotteryScreenTypes();

} // namespace tavrine
