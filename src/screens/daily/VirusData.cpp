/*
 * Answers the book's questions about a virus and builds its still picture. VirusData pairs an id
 * with its table row and asks the data proxy for the player's side on each call, so nothing is
 * cached here. BookModel::Load instantiates a battle template, shrinks it into its slot with
 * FitInto and switches off its behaviour; StopStun and HideEffects can then be applied to the
 * model it returns.
 */
#include "screens/daily/VirusData.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/resources/Prefab.h"
#include "entities/viruses/VirusBase.h"
#include "tables/LT.h"
#include "tables/PathUtil.h"
#include "tables/TableVirus.h"
#include "tools/behaviours/Rotate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace tavrine {

VirusData VirusData::Of(int id) {
    return VirusData{id, TableVirus::Get(id)};
}

// When the table has no row for the id, table is null and the text getters return an empty string.
std::string VirusData::name() const {
    return table ? LT::Get(table->nameID()) : std::string();
}
std::string VirusData::description() const {
    return table ? LT::Get(table->descriptionID()) : std::string();
}
std::string VirusData::tips() const {
    return table ? LT::Get(table->tipsID()) : std::string();
}
std::string VirusData::templatePath() const {
    return table ? PathUtil::Entity(table->type()) : std::string();
}

bool VirusData::isUnlock() const {
    DataProxy* d = D::I();
    return d && d->BookIsUnlock(id);
}
bool VirusData::isMax() const {
    DataProxy* d = D::I();
    return d && d->IsBookCollectMax(id);
}
int VirusData::collectCount() const {
    DataProxy* d = D::I();
    return d ? d->BookGetCollectCount(id) : 0;
}
int VirusData::startCount() const {
    DataProxy* d = D::I();
    return d ? d->GetBookCountBegin(id) : 0;
}
int VirusData::endCount() const {
    DataProxy* d = D::I();
    return d ? d->GetBookCountEnd(id) : 0;
}
bool VirusData::needPlayAd() const {
    DataProxy* d = D::I();
    return d && d->IsBookCollectNeedPlayAd(id);
}

float VirusData::progress() const {
    const int start = startCount(), end = endCount();
    // At the top both milestones read 0: a full bar rather than a division by zero.
    if (end <= start) return 1;
    // With milestones 10 and 30, a count of 15 gives 5 / 20 = 0.25; a count of 35 would give 1.25
    // and is clamped to 1.
    return std::clamp(static_cast<float>(collectCount() - start) / static_cast<float>(end - start), 0.0f,
                      1.0f);
}

// isMax has to be asked as well: at the top endCount reads 0, so the count alone would pass.
bool VirusData::isReceivable() const {
    return !isMax() && collectCount() >= endCount();
}

namespace {
void StopObject(GameObject* go) {
    if (go && go->activeSelf()) go->SetActive(false);
}
} // namespace

namespace {
// Skips the effects that are hidden in the book, so they do not shrink the picture.
bool IsEffect(const GameObject* go, const GameObject* top) {
    // Walks up the parents, so a picture nested inside an effect is skipped too; the walk stops
    // before top, whose own name does not matter.
    for (; go && go != top; go = go->parent())
        if (go->name() == "stun_effect" || go->name() == "cure_buff") return true;
    return false;
}
} // namespace

void BookModel::FitInto(const RectTransform& room, GameObject* model) {
    // Bosses are drawn larger than the others, and spikes, tentacles and wings reach past a
    // virus's body: every picture, all its parts included, is fitted into the same room, centred
    // where the model stands.
    RectTransform& rt = model->rectTransform();
    Vector2 centre[4];
    rt.GetWorldCorners(centre);
    const Vector2 mid{(centre[0].x + centre[2].x) / 2, (centre[0].y + centre[2].y) / 2};
    float halfW = 0, halfH = 0;
    std::vector<Image*> images;
    model->GetComponentsInChildren(images);
    for (const Image* image : images) {
        if (IsEffect(image->gameObject(), model)) continue;
        Vector2 c[4];
        image->rectTransform().GetWorldCorners(c);
        for (const Vector2& p : c) {
            // The larger reach counts for both sides: a part 60 to the right and 20 to the left of
            // the centre makes the picture 120 wide, so it fits without being shifted.
            halfW = std::max(halfW, std::fabs(p.x - mid.x));
            halfH = std::max(halfH, std::fabs(p.y - mid.y));
        }
    }
    Vector2 roomCorners[4];
    room.GetWorldCorners(roomCorners);
    const float roomW = roomCorners[2].x - roomCorners[0].x, roomH = roomCorners[2].y - roomCorners[0].y;
    // A model without measurable pictures or a room without size keeps its scale; this also keeps
    // zero out of the divisions below.
    if (halfW <= 0 || halfH <= 0 || roomW <= 0 || roomH <= 0) return;
    // A room of 200 by 200 with halfW 150 and halfH 80 gives min(200 / 300, 200 / 160) = 0.67: the
    // tighter side decides and the proportions stay.
    const float k = std::min(roomW / (2 * halfW), roomH / (2 * halfH));
    if (k < 1) rt.localScale = {rt.localScale.x * k, rt.localScale.y * k, rt.localScale.z};
}

// The old picture goes first, even when nothing can be loaded after it, so the caller must drop
// its pointer and keep the returned one, null included.
VirusBase* BookModel::Load(GameObject* root, VirusBase* shown, const std::string& path) {
    if (shown) GameObject::Destroy(shown->gameObject());
    if (!root || path.empty()) return nullptr;
    auto prefab = Prefab::Load(path);
    if (!prefab) {
        // Said once per template: the book redraws often.
        static std::set<std::string> sMissing;
        if (sMissing.insert(path).second) Log::Warning("Book: no virus template " + path);
        return nullptr;
    }
    GameObject* copy = prefab->Instantiate(root);
    if (!copy) return nullptr;
    VirusBase* model = copy->GetComponent<VirusBase>();
    // The copy already hangs under root, so it is destroyed here rather than left behind with
    // nobody holding it.
    if (!model) {
        Log::Warning("Book: template " + path + " holds no virus");
        GameObject::Destroy(copy);
        return nullptr;
    }
    FitInto(root->rectTransform(), copy);
    // A picture: it must not drift, recolour itself by hit points, hear bullets or touch the ship.
    model->SetEnabled(false);
    if (auto* collider = copy->GetComponent<Collider2D>()) collider->SetEnabled(false);
    // Rotate is a component of its own on the parts, so each one is switched off separately from
    // the virus.
    std::vector<Rotate*> spinners;
    copy->GetComponentsInChildren(spinners, true);
    for (Rotate* r : spinners)
        r->SetEnabled(false);
    return model;
}

void BookModel::StopStun(VirusBase* model) {
    if (model) StopObject(model->gameObject()->Find("virus_base/stun_effect"));
}

// These are the names IsEffect leaves out of the measurement; an effect added here belongs there
// too, or it would still shrink the picture.
void BookModel::HideEffects(VirusBase* model) {
    if (!model) return;
    StopObject(model->gameObject()->Find("virus_base/stun_effect"));
    StopObject(model->gameObject()->Find("virus_base/cure_buff"));
}

} // namespace tavrine
