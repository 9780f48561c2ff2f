/*
 * Swells the virus for a while at each skill: OnSkillTrigger starts the fade up and a countdown of
 * effect2, and Tick fades back when that runs out.
 */
#include "entities/viruses/VirusExpand.h"

#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/tween/Tween.h"
#include "tables/TableVirus.h"
#include "ui/Fade.h"
#include "ui/GameExtension.h"

namespace tavrine {

const TypeInfo& VirusExpand::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusExpand, Component>("Tavrine.VirusExpand", &VirusBase::StaticType())
            .Reference("fadeScale", &VirusExpand::fadeScale);
    return t;
}

void VirusExpand::Reset(int id_, float hp_, int size_, float speed_, Vector2 pos, Vector2 direction_,
                        Vector2 hpRange_, bool isMatrix_) {
    // A swell still running from the copy's last life would pull the new virus to the old size.
    if (fadeScale) Tween::Kill(static_cast<const Component*>(fadeScale));
    mEffectCD = 0;
    VirusBase::Reset(id_, hp_, size_, speed_, pos, direction_, hpRange_, isMatrix_);
}

void VirusExpand::OnSkillTrigger() {
    if (!table || !fadeScale) return;
    mEffectCD = table->effect2();
    const float k = table->effect1();
    // Both ends are worked out anew from the reset scale, as a pooled copy may change size: scale
    // 0.8 with effect1 at 1.5 swells to 1.2.
    fadeScale->from = Vector3{scale, scale, 1};
    fadeScale->to = Vector3{k * scale, k * scale, 1};
    fadeScale->FadeIn();
}

void VirusExpand::Tick() {
    // Returning at zero makes FadeOut run once, in the frame the countdown ends.
    if (mEffectCD <= 0) return;
    mEffectCD = GameExtension::UpdateCD(mEffectCD, GlobalData::slowDownFactor());
    if (mEffectCD <= 0 && fadeScale) fadeScale->FadeOut();
}

} // namespace tavrine
