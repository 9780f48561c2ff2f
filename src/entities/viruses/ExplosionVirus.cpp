#include "entities/viruses/ExplosionVirus.h"

#include "data/records/Option.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Time.h"
#include "engine/render/UISpace.h"
#include "entities/viruses/BattleFeedback.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tools/TimeUtil.h"

#include <cmath>

namespace tavrine {

namespace {
constexpr float kGrowDuration = 0.3f;
constexpr float kStartScale = 0.3f;
} // namespace

const TypeInfo& ExplosionVirus::StaticType() {
    static TypeInfo& t = AddFields(RegisterClass<ExplosionVirus, Component>("Tavrine.ExplosionVirus",
                                                                            &EntityBase::StaticType()))
                             .Reference("particlesRoot", &ExplosionVirus::particlesRoot);
    return t;
}

void ExplosionVirus::Awake() {
    particles.clear();
    if (!particlesRoot) return;
    for (int i = 0; i < particlesRoot->childCount(); ++i)
        particles.push_back(particlesRoot->GetChild(i));
}

void ExplosionVirus::Reset(Vector2 uiPos, int, float scale) {
    rectTransform().SetPosition(UISpace::UIToWorld(uiPos));
    mScale = scale;
    float s = scale * kStartScale;
    rectTransform().localScale = {s, s, s};
    mGrowTime = 0;
    isAlive = true;

    if (!particles.empty()) {
        int pick = GameRandom::Range(0, static_cast<int>(particles.size()));
        for (int i = 0; i < static_cast<int>(particles.size()); ++i) {
            // Off first, so the chosen burst starts again from its beginning.
            particles[static_cast<size_t>(i)]->SetActive(false);
            if (i == pick) particles[static_cast<size_t>(i)]->SetActive(true);
        }
    }

    const TableConst& ct = CT::table();
    if (TimeUtil::CheckInterval("ExplosionSfx", ct.explosionSfxInterval()))
        BattleFeedback::PlaySound("explosion");
    if (Option::vibration() && TimeUtil::CheckInterval("Vibrate", ct.vibrateInterval()))
        BattleFeedback::Vibrate(ct.vibrateDuration());
}

void ExplosionVirus::Update() {
    if (mGrowTime >= 0) {
        mGrowTime += Time::deltaTime();
        float t = mGrowTime >= kGrowDuration ? 1.0f : mGrowTime / kGrowDuration;
        float eased = std::sin(t * 3.14159265f * 0.5f); // sine out
        float s = mScale * (kStartScale + (1 - kStartScale) * eased);
        rectTransform().localScale = {s, s, s};
        if (t >= 1) mGrowTime = -1;
    }
}

} // namespace tavrine
