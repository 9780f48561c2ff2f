#include "screens/lottery/LotteryScreenTypes.h"

namespace tavrine {

void RegisterLotteryScreenTypes() {}

} // namespace tavrine
