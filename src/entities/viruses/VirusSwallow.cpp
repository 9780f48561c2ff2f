#include "entities/viruses/VirusSwallow.h"

#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/TriggerGrid.h"
#include "entities/EntityManager.h"
#include "services/GameUtil.h"
#include "tables/TableVirus.h"
#include "ui/GameExtension.h"

#include <algorithm>
#include <vector>

namespace tavrine {

const TypeInfo& VirusSwallow::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusSwallow, Component>("Tavrine.VirusSwallow", &VirusBase::StaticType());
    return t;
}

void VirusSwallow::Reset(int id_, float hp_, int size_, float speed_, Vector2 pos, Vector2 direction_,
                         Vector2 hpRange_, bool isMatrix_) {
    // A copy recycled while digesting must not bud off a virus it never swallowed in its next life.
    mCheckCD = 0;
    mSwallowCD = 0;
    mSwallowVirusSpeed = 0;
    VirusBase::Reset(id_, hp_, size_, speed_, pos, direction_, hpRange_, isMatrix_);
    ApplyDigestState();
}

void VirusSwallow::OnSkillTrigger() {
    if (isChecking() || isDigesting()) return;
    mCheckCD = kSwallowWindow;
    // A virus already touching when the window opens is in contact as much as one that arrives.
    static std::vector<VirusBase*> sField;
    EntityManager::GetAll(sField);
    for (VirusBase* v : sField)
        if (v != this && v->isAlive &&
            TriggerGrid::AreTouching(collider2D, v->GetComponent<CircleCollider2D>()) && TrySwallow(v))
            break;
}

void VirusSwallow::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Virus")) return;
    TrySwallow(other->GetComponent<VirusBase>());
}

bool VirusSwallow::TrySwallow(VirusBase* victim) {
    if (!isAlive || !isChecking() || isDigesting() || !table) return false;
    if (!victim || victim == this || !victim->isAlive || victim->isInvincible) return false;
    if (victim->GetType().IsSubclassOf(VirusSwallow::StaticType()) || victim->size >= size) return false;
    // Asked last: finding the state is the dearest question.
    if (!GameUtil::isInBattle()) return false;
    mCheckCD = 0;
    mSwallowCD = table->effect1();
    mSwallowVirusSpeed = victim->speed;
    // Gone whole: no death event, so no coins, pieces or buff; leaving the field still counts.
    victim->ForceRecycle();
    // A row without a digestion time buds at once rather than eating for nothing.
    if (!isDigesting()) Bud();
    ApplyDigestState();
    return true;
}

void VirusSwallow::Tick() {
    if (mCheckCD > 0) mCheckCD = std::max(0.0f, mCheckCD - Time::unscaledDeltaTime());
    if (mSwallowCD > 0) {
        mSwallowCD = GameExtension::UpdateCD(mSwallowCD, GlobalData::slowDownFactor());
        if (mSwallowCD <= 0) Bud();
    }
    ApplyDigestState();
}

void VirusSwallow::ApplyDigestState() {
    const bool digesting = isDigesting();
    isInvincible = digesting;
    if (collider2D && collider2D->enabled() == digesting) collider2D->SetEnabled(!digesting);
    SetSpeedMul(digesting ? 0.0f : 1.0f);
    ShowHpText(!isInvincible);
}

void VirusSwallow::Bud() {
    auto* copy = dynamic_cast<VirusSwallow*>(Create());
    if (!copy) return;
    copy->Reset(id, hp, size, mSwallowVirusSpeed, position, -direction, hpRange, false);
}

} // namespace tavrine
