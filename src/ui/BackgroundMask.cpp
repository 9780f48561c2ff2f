/*
 * Builds a full-size coloured image behind a panel and turns clicks on it into closing the
 * enclosing view. Enabling starts a coroutine that waits, clears an old mask, waits again and then
 * creates the new one. mMaskGo is the link between the steps: creation, removal and the check for
 * an existing mask go through it.
 */
#include "ui/BackgroundMask.h"

#include "engine/core/ClassRegistration.h"
#include "engine/input/UIEventListener.h"
#include "engine/render/Image.h"
#include "engine/render/UIJson.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& BackgroundMask::StaticType() {
    static TypeInfo& t =
        RegisterClass<BackgroundMask, Component>("Tavrine.BackgroundMask", &Component::StaticType())
            .Field("color", &BackgroundMask::color)
            .Field("closePanel", &BackgroundMask::closePanel);
    return t;
}

void BackgroundMask::OnEnable() {
    StartCoroutine(MakeBackdrop());
}

void BackgroundMask::OnDisable() {
    DestroyMask();
}

void BackgroundMask::DestroyMask() {
    if (GameObject* mask = mMaskGo.get()) GameObject::Destroy(mask);
    // Cleared at once, so later checks see no mask whether or not Destroy has taken effect yet.
    mMaskGo = WeakRef<GameObject>();
}

Task BackgroundMask::MakeBackdrop() {
    // Layout and re-parenting of a view that was just opened settle over the next frames.
    co_await NextFrame{};
    m_tranform = &rectTransform();
    m_parentTransform = gameObject()->parent();
    DestroyMask();
    co_await NextFrame{};
    // Another run may have made a mask during the wait, and a panel without a parent has no place
    // for a sibling.
    if (mMaskGo.get() || !m_parentTransform) co_return;

    GameObject* mask = GameObject::Create(name() + "(MASK)", m_parentTransform);
    RectTransform& rt = mask->rectTransform();
    rt.SetAnchoredPosition3D({0, 0, m_tranform->anchoredZ});
    rt.localScale = {1, 1, 1};
    rt.sizeDelta = {10000, 10000};
    // At the panel's own index, so the panel moves up one and the backdrop lies directly behind it.
    mask->SetSiblingIndex(gameObject()->siblingIndex());
    mask->AddComponent<Image>()->color = color;
    // The listener belongs to the mask object, so it holds the panel's component weakly and does
    // nothing once that is gone.
    mask->AddComponent<UIEventListener>()->onClick = [self =
                                                          WeakRef<BackgroundMask>(this)](Vector2 position) {
        if (BackgroundMask* owner = self.get()) owner->OnClick(position);
    };
    mMaskGo = mask;
}

void BackgroundMask::OnClick(Vector2) {
    if (!closePanel) return;
    // The search starts at the panel's own object and stops at the first view found going up.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (ViewBase* view = g->GetComponent<ViewBase>()) {
            UIManager::Close(view->GetType());
            return;
        }
}

} // namespace tavrine
