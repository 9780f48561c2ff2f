#include "screens/upgrade/UpgradeScreenTypes.h"

namespace tavrine {

void RegisterUpgradeScreenTypes() {}

} // namespace tavrine
