#include "entities/bosses/BossTypes.h"

namespace tavrine {

void RegisterBossTypes() {}

} // namespace tavrine
