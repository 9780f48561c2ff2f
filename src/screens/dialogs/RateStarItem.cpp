/*
 * Handles one star of a rating row. The owner gives it an index and a callback through SetData and
 * switches it with SetLit; a tap passes the index back, and the owner decides which stars light
 * up.
 */
#include "screens/dialogs/RateStarItem.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& RateStarItem::StaticType() {
    static TypeInfo& t =
        RegisterClass<RateStarItem, Component>("Tavrine.RateStarItem", &Component::StaticType())
            .Reference("forward", &RateStarItem::forward);
    return t;
}

void RateStarItem::Awake() {
    UIUtil::OnClick(GetComponent<Button>(), [self = WeakRef<RateStarItem>(this)] {
        if (RateStarItem* s = self.get()) s->OnTap();
    });
}

void RateStarItem::SetData(int index, std::function<void(int)> callback) {
    mIndex = index;
    mCallback = std::move(callback);
}

void RateStarItem::SetLit(bool lit) {
    // Unchanged stars are left alone, so raising a rating from two stars to four pops only the
    // third and fourth.
    if (!forward || forward->activeSelf() == lit) return;
    forward->SetActive(lit);
    if (lit) {
        // A small pop as each star lights up.
        RectTransform& rt = forward->rectTransform();
        // An earlier pop may still be running and would compete for the scale, so it is stopped
        // before the new start size is set.
        Tween::Kill(rt);
        rt.localScale = {0.6f, 0.6f, 1};
        Tween::Scale(rt, Vector3{1, 1, 1}, 0.18f).SetEase(Ease::OutBack);
    }
}

void RateStarItem::OnTap() {
    // A copy: the callback redraws the stars, which may reassign this item's data.
    if (auto callback = mCallback) callback(mIndex);
}

} // namespace tavrine
