/*
 * Heals by a share of the total, not of what is left.
 */
#include "entities/viruses/VirusRecover.h"

#include "engine/core/ClassRegistration.h"
#include "tables/TableVirus.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& VirusRecover::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusRecover, Component>("Tavrine.VirusRecover", &VirusBase::StaticType());
    return t;
}

void VirusRecover::OnSkillTrigger() {
    if (!table) return;
    // With hpTotal 100 and effect1 0.2, 30 becomes 50 and 90 stops at 100.
    hp = std::min(hpTotal, hp + table->effect1() * hpTotal);
    PlayCure();
}

} // namespace tavrine
