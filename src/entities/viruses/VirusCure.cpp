/*
 * Links nearby viruses and heals them. Each Tick drops ended or distant links, adds new ones from
 * the whole field and lays out the lines; the base countdown calls OnSkillTrigger, which heals
 * whoever is linked. As the countdown runs before Tick, a heal works on the links of the previous
 * Tick.
 */
#include "entities/viruses/VirusCure.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "entities/EntityManager.h"
#include "entities/viruses/CureLine.h"
#include "entities/viruses/VirusEffects.h"
#include "tables/TableVirus.h"

#include <algorithm>

namespace tavrine {

namespace {
constexpr float kTriggerShowTime = 0.8f; // one pulse of the heal ring
} // namespace

const TypeInfo& VirusCure::StaticType() {
    static TypeInfo& t = RegisterClass<VirusCure, Component>("Tavrine.VirusCure", &VirusBase::StaticType())
                             .Reference("linesGroup", &VirusCure::linesGroup)
                             .Reference("effectTrigger", &VirusCure::effectTrigger)
                             .Field("lineWidth", &VirusCure::lineWidth);
    return t;
}

bool VirusCure::IsLinked(const VirusBase* virus) const {
    return std::any_of(mViruses.begin(), mViruses.end(),
                       [virus](const Link& l) { return l.virus == virus && l.live(); });
}

void VirusCure::Reset(int id_, float hp_, int size_, float speed_, Vector2 pos, Vector2 direction_,
                      Vector2 hpRange_, bool isMatrix_) {
    mViruses.clear();
    // The base reset must come before Tick, which needs the new table, position and radius to link
    // the first patients at once.
    VirusBase::Reset(id_, hp_, size_, speed_, pos, direction_, hpRange_, isMatrix_);
    StopEffect(effectTrigger);
    mTriggerCD = 0;
    Tick();
}

void VirusCure::Tick() {
    if (mTriggerCD > 0) {
        mTriggerCD = std::max(0.0f, mTriggerCD - Time::deltaTime());
        if (mTriggerCD <= 0) StopEffect(effectTrigger);
    }
    if (!table) return;
    const float linkDist = table->effect2(), unlinkDist = table->effect3();
    // Walks backwards so that an erase does not shift entries still to be visited.
    for (size_t i = mViruses.size(); i-- > 0;)
        if (!mViruses[i].live() || GetDist(*mViruses[i].virus) > unlinkDist)
            mViruses.erase(mViruses.begin() + static_cast<std::ptrdiff_t>(i));

    // Static, so the list keeps its storage between frames and is shared by all healers; it is
    // refilled before each use.
    static std::vector<VirusBase*> sField;
    EntityManager::GetAll(sField);
    for (VirusBase* v : sField) {
        if (!v->isAlive || v->GetType().IsSubclassOf(VirusCure::StaticType()) || IsLinked(v)) continue;
        // With effect2 at 100 and effect3 at 150, a virus at 120 keeps its link but gains no new
        // one, so links do not flicker at the edge.
        if (GetDist(*v) <= linkDist) mViruses.push_back({v, v->uid});
    }
    LayOutLines();
}

void VirusCure::LayOutLines() {
    if (!linesGroup) return;
    // Lines are added but not removed; surplus ones are hidden below and reused.
    while (mLines.size() < mViruses.size()) {
        GameObject* item = GameObject::Create("cure_line", linesGroup);
        auto* line = item->AddComponent<CureLine>();
        line->width = lineWidth;
        mLines.push_back(line);
    }
    for (size_t i = 0; i < mLines.size(); ++i) {
        GameObject* item = mLines[i]->gameObject();
        if (i >= mViruses.size()) {
            if (item->activeSelf()) item->SetActive(false);
            continue;
        }
        const VirusBase& other = *mViruses[i].virus;
        // The drawn scale, not the reset one: under the enlarging buff the lines must still end on
        // their patients.
        const float drawn = rectTransform().localScale.x;
        const float s = drawn != 0 ? drawn : 1.0f;
        mLines[i]->SetData(colorIndex, other.colorIndex, (other.position - position) / s);
        if (!item->activeSelf()) item->SetActive(true);
    }
}

void VirusCure::OnSkillTrigger() {
    if (!table) return;
    bool healed = false;
    for (const Link& l : mViruses) {
        VirusBase* v = l.virus;
        // Tested again because a patient may have died or been reused since the last Tick.
        if (!l.live() || v->isHpFull()) continue;
        // A total of 200 and a share of 0.1 heal 20, so 190 stops at 200.
        v->hp = std::min(v->hpTotal, v->hp + v->hpTotal * table->effect1());
        v->PlayCure();
        healed = true;
    }
    if (healed) {
        PlayEffect(effectTrigger);
        mTriggerCD = kTriggerShowTime;
    }
}

} // namespace tavrine
