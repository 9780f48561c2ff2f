/*
 * Adds a guard countdown to the twin-shape virus: the skill sets it from effect1, and Tick runs it
 * down on the slowed battle clock.
 */
#include "entities/viruses/VirusDefense.h"

#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "entities/viruses/VirusSpriteSteps.h"
#include "tables/TableVirus.h"
#include "ui/GameExtension.h"

namespace tavrine {

const TypeInfo& VirusDefense::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusDefense, Component>("Tavrine.VirusDefense", &VirusTwinShapes::StaticType());
    return t;
}

const VirusSpriteSteps& VirusDefense::shapeSteps() const {
    static const VirusSpriteSteps sSteps("virus_shape_defense");
    return sSteps;
}

void VirusDefense::Reset(int id_, float hp_, int size_, float speed_, Vector2 pos, Vector2 direction_,
                         Vector2 hpRange_, bool isMatrix_) {
    // A pooled copy starts its new life without the countdown of its last one.
    mEffectCD = 0;
    VirusTwinShapes::Reset(id_, hp_, size_, speed_, pos, direction_, hpRange_, isMatrix_);
    // The last life may have ended with the label hidden.
    ShowHpText(true);
}

void VirusDefense::OnSkillTrigger() {
    if (table) mEffectCD = table->effect1();
}

void VirusDefense::Tick() {
    if (mEffectCD > 0) mEffectCD = GameExtension::UpdateCD(mEffectCD, GlobalData::slowDownFactor());
    // The label follows isInvincible, not the countdown, and is checked every frame because
    // SetInvincible does not touch it.
    ShowHpText(!isInvincible);
}

} // namespace tavrine
