#include "screens/daily/DailyScreenTypes.h"

namespace tavrine {

void RegisterDailyScreenTypes() {}

} // namespace tavrine
