/*
 * Fills one book cell from a VirusData and opens that virus's page on a tap. SetData keeps a copy
 * of the data and the model's colour in the cell, and OnTap passes the id and colour on through
 * BookVirusView's static fields, so the page shows the same colour as the cell.
 */
#include "screens/daily/BookVirusItem.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "entities/viruses/VirusBase.h"
#include "screens/daily/BookVirusView.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& BookVirusItem::StaticType() {
    static TypeInfo& t =
        RegisterClass<BookVirusItem, Component>("Tavrine.BookVirusItem", &Component::StaticType())
            .Reference("title", &BookVirusItem::title)
            .Reference("modelRoot", &BookVirusItem::modelRoot)
            .Reference("fill", &BookVirusItem::fill)
            .Reference("radioState", &BookVirusItem::radioState)
            .Field("mColorIndex", &BookVirusItem::mColorIndex)
            .Property("state", &BookVirusItem::state)
            .Method("OnTap", &BookVirusItem::OnTap);
    return t;
}

void BookVirusItem::Awake() {
    UIUtil::OnClick(GetComponent<Button>(), [self = WeakRef<BookVirusItem>(this)] {
        if (BookVirusItem* item = self.get()) item->OnTap();
    });
}

void BookVirusItem::SetData(const VirusData& data) {
    v = data;
    if (title) title->SetText(v.name());
    const std::string path = v.templatePath();
    // SetData runs again on each refresh, so the model is loaded and its colour drawn only when
    // the template changes. Otherwise the cell would change colour with every data change.
    if (path != mLastTemplatePath) {
        mLastTemplatePath = path;
        mVirus = BookModel::Load(modelRoot ? modelRoot->gameObject() : nullptr, mVirus, path);
        BookModel::HideEffects(mVirus);
        mColorIndex = GameRandom::Range(0, VirusBase::kColorCount);
        if (mVirus) mVirus->SetColor(mColorIndex);
    }
    BookModel::StopStun(mVirus);
    const bool unlocked = v.isUnlock();
    if (fill) fill->SetValueWithoutNotify(v.isMax() ? 1.0f : v.progress());
    // Locked wins over the other states: a reward is shown as ready only for a virus that is
    // unlocked.
    mState = !unlocked ? Locked : v.isReceivable() ? RewardReady : Unlocked;
    if (radioState) radioState->Radio(mState);
}

void BookVirusItem::OnTap() {
    // Both fields must be set before Open, since the page takes its virus from VirusID when it
    // opens.
    BookVirusView::VirusID = v.id;
    BookVirusView::ColorIndex = mColorIndex;
    UIManager::Open<BookVirusView>(UILayer::Common);
}

} // namespace tavrine
