/*
 * Runs a timed burst: the skill sets a countdown, and each tick lowers it, then derives both the
 * blades' spin and the speed multiplier from whether any of it is left. Nothing has to be undone
 * when a burst ends, because the next values follow from the countdown alone.
 */
#include "entities/viruses/VirusSpeed.h"

#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "entities/viruses/VirusSpriteSteps.h"
#include "tables/TableVirus.h"
#include "ui/GameExtension.h"

#include <cmath>

namespace tavrine {

namespace {
void Turn(RectTransform* rot, float degrees) {
    // fmod keeps the sign and bounds the angle, so long spinning costs no float precision: 350 +
    // 20 gives 10, -350 - 20 gives -10.
    if (rot) rot->localEulerAngles.z = std::fmod(rot->localEulerAngles.z + degrees, 360.0f);
}
} // namespace

const TypeInfo& VirusSpeed::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusSpeed, Component>("Tavrine.VirusSpeed", &VirusTwinShapes::StaticType())
            .Reference("rot1", &VirusSpeed::rot1)
            .Reference("rot2", &VirusSpeed::rot2);
    return t;
}

const VirusSpriteSteps& VirusSpeed::shapeSteps() const {
    static const VirusSpriteSteps sSteps("virus_shape_speed");
    return sSteps;
}

void VirusSpeed::Reset(int id_, float hp_, int size_, float speed_, Vector2 pos, Vector2 direction_,
                       Vector2 hpRange_, bool isMatrix_) {
    // A pooled copy recycled mid-burst must not dash off at once in its next life.
    mEffectCD = 0;
    SetSpeedMul(1);
    VirusTwinShapes::Reset(id_, hp_, size_, speed_, pos, direction_, hpRange_, isMatrix_);
}

void VirusSpeed::OnSkillTrigger() {
    if (table) mEffectCD = table->effect2();
}

void VirusSpeed::Tick() {
    if (mEffectCD > 0) mEffectCD = GameExtension::UpdateCD(mEffectCD, GlobalData::slowDownFactor());
    // Read after the countdown, so the tick that uses up the burst already returns to normal
    // speed.
    const bool burst = isBursting();
    mRotSpeed = burst ? kBurstRotSpeed : kIdleRotSpeed;
    // The blades spin in real time, so they keep whirling while the finger is lifted.
    const float step = mRotSpeed * Time::unscaledDeltaTime();
    Turn(rot1, step);
    Turn(rot2, -step);
    SetSpeedMul(burst && table ? table->effect1() : 1.0f);
}

} // namespace tavrine
