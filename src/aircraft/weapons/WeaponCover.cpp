/*
 * Builds a shield of orbs from a template, keeps it on the ship and turns orb touches into
 * strikes. The orbs are copied once under a root that is then moved out of the weapon, so its
 * active state, position, scale and destruction are passed on by hand. Update gives the orbs their
 * target places and fills, and they glide there themselves. A touch spends an orb through
 * OnItemCollider, and OnUnitReady arms it again after its recharge.
 */
#include "aircraft/weapons/WeaponCover.h"

#include "aircraft/BattleSpace.h"
#include "aircraft/weapons/ExplosionWeaponCoverItem.h"
#include "aircraft/weapons/WeaponBulletBase.h"
#include "aircraft/weapons/WeaponCoverItem.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Image.h"
#include "entities/PoolManager.h"
#include "entities/viruses/VirusBase.h"
#include "services/GameUtil.h"

#include <cmath>
#include <string>

namespace tavrine {

namespace {

void CopyRect(const RectTransform& from, RectTransform& to) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.sizeDelta = from.sizeDelta;
    to.anchoredPosition = from.anchoredPosition;
    to.localScale = from.localScale;
    to.localEulerAngles = from.localEulerAngles;
}

void CopyImage(const Image& from, GameObject& to) {
    auto* img = to.AddComponent<Image>();
    img->SetSprite(from.spriteName());
    img->color = from.color;
    img->type = from.type;
    img->preserveAspect = from.preserveAspect;
    img->raycastTarget = false;
}

// The template's look below its root: every child with its images, as deep as they go.
void CopyChildren(const GameObject& from, GameObject& to) {
    for (int i = 0; i < from.childCount(); ++i) {
        const GameObject* child = from.GetChild(i);
        GameObject* copy = GameObject::Create(child->name(), &to);
        CopyRect(child->rectTransform(), copy->rectTransform());
        if (const Image* img = child->GetComponent<Image>()) CopyImage(*img, *copy);
        CopyChildren(*child, *copy);
    }
}

void OnOrbTouch(WeaponCover* owner, int index, VirusBase* virus) {
    if (owner) owner->OnItemCollider(index, virus);
}

} // namespace

const TypeInfo& WeaponCover::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponCover, Component>("Tavrine.WeaponCover", &WeaponBase::StaticType())
            .Reference("unitRoot", &WeaponCover::unitRoot)
            .Reference("unitTemplate", &WeaponCover::unitTemplate)
            .Reference("bindRoot", &WeaponCover::bindRoot);
    return t;
}

void WeaponCover::Awake() {
    WeaponBase::Awake();
    EnsureUnits();
}

// Called from both Awake and Reset; once orbs exist it returns at once. Without a root or template
// the list stays empty, and the loops over it do nothing.
void WeaponCover::EnsureUnits() {
    if (!units.empty()) return;
    if (!bindRoot) bindRoot = &rectTransform();
    if (!unitRoot || !unitTemplate) {
        Log::Error("WeaponCover has no unitRoot or unitTemplate; the shield has no orbs");
        return;
    }
    // The template is switched off so that it does not show or strike beside its copies.
    unitTemplate->gameObject()->SetActive(false);
    units.reserve(kUnitCount);
    for (int i = 0; i < kUnitCount; ++i)
        if (WeaponCoverItem* orb = CopyUnit(i)) units.push_back(orb);
    // The orbs live among the battle entities, so they turn on their own and draw with the viruses.
    GameObject* root = unitRoot->gameObject();
    root->SetParent(PoolManager::Instance()->root.get());
    // Outside the weapon the root no longer follows its active state, so it is matched here and
    // later in OnEnable and OnDisable.
    root->SetActive(isActiveAndEnabled());
    mUnitRootObject = WeakRef<GameObject>(root);
}

WeaponCoverItem* WeaponCover::CopyUnit(int index) {
    const GameObject* tpl = unitTemplate->gameObject();
    GameObject* go = GameObject::Create(tpl->name() + "_" + std::to_string(index), unitRoot->gameObject());
    go->SetTag(tpl->tag());
    CopyRect(tpl->rectTransform(), go->rectTransform());
    if (const Image* img = tpl->GetComponent<Image>()) CopyImage(*img, *go);
    CopyChildren(*tpl, *go);
    // Stays null when the template has no circle; SetReady checks for that.
    Collider2D* collider = nullptr;
    if (const auto* c = tpl->GetComponent<CircleCollider2D>()) {
        auto* copy = go->AddComponent<CircleCollider2D>();
        copy->radius = c->radius;
        copy->offset = c->offset;
        copy->isTrigger = c->isTrigger;
        collider = copy;
    } else {
        Log::Error("WeaponCover orb template has no circle collider; its orbs cannot strike");
    }
    auto* orb = go->AddComponent<WeaponCoverItem>();
    orb->collider2D = collider;
    orb->owner = this;
    orb->onCollider = &OnOrbTouch;
    orb->index = index;
    return orb;
}

void WeaponCover::OnEnable() {
    WeaponBase::OnEnable();
    if (GameObject* root = mUnitRootObject.get()) root->SetActive(true);
}

void WeaponCover::OnDisable() {
    if (GameObject* root = mUnitRootObject.get()) root->SetActive(false);
    WeaponBase::OnDisable();
}

void WeaponCover::OnDestroy() {
    // The root is no longer a child of the weapon and would be left behind; the weak reference
    // gives null if it has already gone.
    if (GameObject* root = mUnitRootObject.get()) GameObject::Destroy(root);
    WeaponBase::OnDestroy();
}

void WeaponCover::Reset(int id_, int powerLevel, int speedLevel) {
    EnsureUnits();
    WeaponBase::Reset(id_, powerLevel, speedLevel);
    shape = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (i < mUnitCD.size()) mUnitCD[i] = 0; // every orb starts ready
        WeaponCoverItem* orb = units[i];
        orb->index = static_cast<int>(i);
        // Read after the base Reset, and set with the index before SetShape, which lays the orb
        // out from both. An effects[1] of 400 puts orb 0 at 200 from the centre and orb 9 at 220.
        orb->area = effects[1];
        orb->SetShape(0);
        orb->SetReady(true);
    }
}

void WeaponCover::OnUnitReady(int index) {
    // Orbs do not fire by themselves: a recharged orb only becomes ready to strike again.
    if (index >= 0 && index < static_cast<int>(units.size()))
        units[static_cast<size_t>(index)]->SetReady(true);
    PlayFireSound();
}

// A fill of 0 shrinks the orbs to nothing, since they scale by its square.
float WeaponCover::GetUnitFill(int index) const {
    // Hidden on the main screen.
    if (GameUtil::isInHome()) return 0;
    return WeaponBase::GetUnitFill(index);
}

void WeaponCover::OnItemCollider(int index, VirusBase* virus) {
    if (index < 0 || index >= static_cast<int>(units.size()) || !virus) return;
    WeaponCoverItem* orb = units[static_cast<size_t>(index)];
    if (!orb->isReady) return;
    WeaponBase::OnUnitFire(index);
    // Spent before the hit, so that a touch raised while the hit runs finds the orb not ready and
    // cannot strike twice.
    orb->SetReady(false);
    // Read where the orb is before the hit: a killed virus may set off anything.
    const Vector2 at = BattleSpace::UIPos(orb->rectTransform());
    // The push, from the orb toward the virus, comes before the hit because the hit may kill the
    // virus.
    WeaponBulletBase::Push(virus, virus->position - at);
    WeaponBulletBase::Hit(virus, damage);
    if (auto* e = ExplosionWeaponCoverItem::Create()) e->Reset(at, explosionSound());
}

void WeaponCover::Update() {
    WeaponBase::Update();
    // Lifting the finger switches between the ring and the fan; pressing again does not.
    const bool touch = GlobalData::isBattleTouchOn;
    if (mLastIsTouchOn && !touch) shape = shape == 0 ? 1 : 0;
    mLastIsTouchOn = touch;
    if (!unitRoot) return;
    RectTransform& root = *unitRoot;
    // effects[0] is a rate in degrees per second: 90 over a 0.02 s frame at factor 1 turns the
    // ring by 1.8, and fmod keeps the angle from growing without end.
    if (shape == 0)
        root.localEulerAngles.z = std::fmod(
            root.localEulerAngles.z + effects[0] * Time::deltaTime() * GlobalData::slowDownFactor(), 360.0f);
    else
        root.localEulerAngles = {};
    if (bindRoot) {
        BattleSpace::SetUIPos(root, BattleSpace::UIPos(*bindRoot));
        // lossyScale includes the scale of the weapon's parents, which the moved root does not
        // inherit.
        root.localScale = bindRoot->lossyScale();
    }
    for (size_t i = 0; i < units.size(); ++i) {
        units[i]->SetShape(shape);
        // A fill of 0.25 aims the orb at half its distance and draws it at 0.0625 of its size, so
        // a recharging orb grows outward from the middle.
        units[i]->fill = GetUnitFill(static_cast<int>(i));
    }
}

} // namespace tavrine
