/*
 * Reads a buff's values through its table row, with neutral fallbacks when no row is set.
 */
#include "battle/buffs/BuffData.h"

#include "engine/core/Math.h"
#include "services/GameUtil.h"
#include "tables/TableBuff.h"

namespace tavrine {

namespace {
// The string getters return references, so their fallback must outlive the call.
const std::string kEmpty;
}

float BuffData::progress() const {
    if (!table || !(table->effectDuration() > 0)) return 1;
    // 3 seconds into a 10 second buff gives 0.3.
    return math::Clamp01((GameUtil::runningTime() - startTime) / table->effectDuration());
}

const std::string& BuffData::effect() const {
    return table ? table->effect() : kEmpty;
}
float BuffData::param1() const {
    return table ? table->param1() : 0;
}
float BuffData::param2() const {
    return table ? table->param2() : 0;
}
float BuffData::param3() const {
    return table ? table->param3() : 0;
}
const std::string& BuffData::icon() const {
    return table ? table->icon() : kEmpty;
}
int BuffData::type() const {
    return table ? table->type() : 0;
}

} // namespace tavrine
