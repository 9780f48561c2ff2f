#include "mining/MiningTypes.h"

namespace tavrine {

void RegisterMiningTypes() {}

} // namespace tavrine
