/*
 * Takes tips from the entity pool, fills them with an icon and an amount, and places them in one
 * of two ways. Show puts a tip at a world position and animates it, and the end of the fade
 * recycles it. ShowIn puts a still tip under a parent, and the caller has to recycle it. Since
 * tips are reused, both paths reset the transform, OnEnable resets the opacity and Recycle stops
 * running tweens.
 */
#include "mining/PlantSourceTipElement.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "entities/EntityManager.h"
#include "mining/MiningText.h"
#include "ui/GameExtension.h"

namespace tavrine {

const TypeInfo& PlantSourceTipElement::StaticType() {
    static TypeInfo& t = RegisterClass<PlantSourceTipElement, Component>("Tavrine.PlantSourceTipElement",
                                                                         &EntityBase::StaticType())
                             .Reference("icon", &PlantSourceTipElement::icon)
                             .Reference("text", &PlantSourceTipElement::text)
                             .Reference("group", &PlantSourceTipElement::group);
    return t;
}

void PlantSourceTipElement::OnEnable() {
    EntityBase::OnEnable();
    if (group) {
        // A reused tip may come back faded to 0, or with a fade still pending that would hide it
        // again.
        Tween::Kill(group);
        group->alpha = 1;
    }
}

void PlantSourceTipElement::SetData(const std::string& iconName, int32_t units) {
    GameExtension::SetSprite(icon, iconName);
    if (text) text->SetText(MiningText::Units(static_cast<float>(units)));
}

PlantSourceTipElement* PlantSourceTipElement::Show(Vector2 world, const std::string& iconName,
                                                   int32_t units) {
    auto* tip = EntityManager::Create<PlantSourceTipElement>();
    if (!tip) return nullptr;
    tip->isAlive = true;
    tip->SetData(iconName, units);
    RectTransform& rt = tip->rectTransform();
    rt.sizeDelta = {kWidth, kHeight};
    rt.localEulerAngles = {};
    // The position must be set before the drift starts, because the drift's target is computed
    // from the anchored position this gives.
    rt.SetPosition(world);
    // Pops in, drifts up while it holds, then fades and goes back to the pool.
    rt.localScale = {0.4f, 0.4f, 1};
    Tween::Scale(rt, 1.0f, 0.2f).SetEase(Ease::OutBack);
    // The rise of 60 lasts 0.5 + 0.3 = 0.8 s, so it ends together with the fade, which waits 0.5 s
    // and runs 0.3 s.
    Tween::AnchorPosY(rt, rt.anchoredPosition.y + 60, kHoldTime + kFadeTime).SetEase(Ease::OutQuad);
    if (tip->group) {
        WeakRef<PlantSourceTipElement> self(tip);
        Tween::Alpha(tip->group, 0, kFadeTime).SetDelay(kHoldTime).OnComplete([self] {
            if (PlantSourceTipElement* t = self.get()) t->Recycle();
        });
    }
    return tip;
}

PlantSourceTipElement* PlantSourceTipElement::ShowIn(GameObject* parent, const std::string& iconName,
                                                     int32_t units) {
    auto* tip = EntityManager::Create<PlantSourceTipElement>();
    if (!tip) return nullptr;
    tip->isAlive = true;
    tip->SetData(iconName, units);
    GameObject* go = tip->gameObject();
    if (parent && go->parent() != parent) go->SetParent(parent);
    RectTransform& rt = tip->rectTransform();
    rt.sizeDelta = {kWidth, kHeight};
    // A tip that was recycled during its pop in Show can still be smaller than full size.
    rt.localScale = {1, 1, 1};
    rt.localEulerAngles = {};
    // A reused tip may already be a child here at an old place; moving it last keeps the lines in
    // the order of the calls.
    go->SetAsLastSibling();
    return tip;
}

bool PlantSourceTipElement::Recycle() {
    // Tweens are stopped before the tip returns to the pool, or an old drift or fade would go on
    // acting on its next use.
    Tween::KillObject(gameObject());
    isAlive = false;
    return EntityBase::Recycle();
}

} // namespace tavrine
