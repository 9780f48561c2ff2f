/*
 * Gives an upgrade screen its opening, redraw and closing sequence, and holds the static helpers
 * for refusals and upgrade buttons. OnOpen clears the closing flag, binds to data events, draws
 * and fades in; from then on a data event leads back to the derived class's Redraw. A click on
 * close fades out first and calls Close from the callback, with mClosing telling whether that
 * close is still wanted.
 */
#include "screens/upgrade/UpgradeViewBase.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "engine/ui/GridLayoutGroup.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "ui/ButtonPro.h"
#include "ui/Fade.h"
#include "ui/FadeGroup.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& UpgradeViewBase::StaticType() {
    static TypeInfo& t =
        RegisterClass<UpgradeViewBase, Component>("Tavrine.UpgradeViewBase", &ViewBase::StaticType())
            .Reference("fadeGroup", &UpgradeViewBase::fadeGroup)
            .Method("OnClickClose", &UpgradeViewBase::OnClickClose);
    return t;
}

void UpgradeViewBase::OnOpen() {
    ViewBase::OnOpen();
    mClosing = false;
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        // A disabled or hidden view can skip the event without losing anything, since OnOpen draws
        // everything afresh.
        if (!enabled() || !gameObject()->activeInHierarchy()) return;
        if (e.action == EventGameData::DataChange ||
            (e.action == EventGameData::ChangeSkin && redrawsOnSkinChange()))
            Redraw();
    });
    Redraw();
    if (fadeGroup) fadeGroup->FadeIn();
}

void UpgradeViewBase::FitListToScreen(RectTransform* listPanel) {
    if (!listPanel) return;
    GameObject* sheetObject = listPanel->gameObject()->parent();
    GameObject* content = listPanel->gameObject()->Find("Viewport/Content");
    auto* grid = content ? content->GetComponent<GridLayoutGroup>() : nullptr;
    // Only a grid with a fixed row count can grow through constraintCount; with another layout the
    // sheet stays as it is.
    if (!sheetObject || !grid || grid->constraint != GridLayoutGroup::Constraint::FixedRowCount) return;
    RectTransform& sheet = sheetObject->rectTransform();
    GameObject* previewObject = sheetObject->Find("Preview");
    auto* slide = sheetObject->GetComponent<FadePosition>();
    // The original layout is recorded on the first call only. Later calls compute from it instead
    // of from the current values, so repeated openings don't add up.
    if (!mBase.taken) {
        mBase = {true,
                 sheet.sizeDelta.y,
                 listPanel->sizeDelta.y,
                 listPanel->anchoredPosition.y,
                 previewObject ? previewObject->rectTransform().anchoredPosition.y : 0,
                 slide ? slide->from.y : 0};
    }
    const float row = grid->cellSize.y + grid->spacing.y;
    const float spare = UISpace::height() - UISpace::referenceResolution().y;
    // The second row needs a whole row of spare height. With a cell of 200 and spacing of 20, a
    // screen 220 taller than the reference gets two rows and 220 added; one 219 taller keeps a
    // single row and adds 0.
    const int rows = spare >= row ? 2 : 1;
    const float added = (rows - 1) * row;
    grid->constraintCount = rows;
    sheet.sizeDelta.y = mBase.sheetHeight + added;
    listPanel->sizeDelta.y = mBase.listHeight + added;
    listPanel->anchoredPosition.y = mBase.listY + added / 2;
    if (previewObject) previewObject->rectTransform().anchoredPosition.y = mBase.previewY + added;
    // Slid in from fully below the screen, however tall the sheet has become.
    if (slide) slide->from.y = mBase.fadeFromY - added;
}

void UpgradeViewBase::OnClose() {
    ViewBase::OnClose();
    // Closed by other means while sliding out: the late fade callback must not close a later opening.
    mClosing = false;
}

void UpgradeViewBase::OnClickClose() {
    if (mClosing || !gameObject()->activeInHierarchy()) return;
    mClosing = true;
    if (!fadeGroup) {
        Close();
        return;
    }
    // The view may be destroyed before the fade ends, hence the weak reference. The callback also
    // checks mClosing, which OnOpen and OnClose reset, so a fade from an earlier closing leaves a
    // reopened view alone.
    WeakRef<UpgradeViewBase> self(this);
    fadeGroup->FadeOut([self] {
        if (UpgradeViewBase* v = self.get(); v && v->mClosing) v->Close();
    });
    // A group without fades never reports; nothing is left to wait for.
    if (fadeGroup->fades().empty() && mClosing) Close();
}

void UpgradeViewBase::ShowRefusal(const std::string& text) {
    if (DataProxy* d = D::I()) {
        d->DispatchEvent(EventGameData::Error, text);
    } else {
        Log::Warning("Upgrade screen refusal without player data: " + text);
    }
}

void UpgradeViewBase::DrawUpgradeButton(ButtonPro* button, float cost, bool isMax) {
    if (!button) return;
    // Prices are short, but the top-level and locked words of some languages are not.
    if (Text* label = button->targetText; label && !label->bestFit) {
        // Done once per label: later calls find bestFit set and leave maxSize at the original font
        // size.
        label->bestFit = true;
        label->minSize = 20;
        label->maxSize = label->fontSize;
    }
    button->Set4LevelUp(cost, isMax);
    GameObject* go = button->gameObject();
    // A coin whose active state equals isMax is in the wrong state: still shown at the top level,
    // or hidden below it. Only then is it switched.
    for (int i = 0; i < go->childCount(); ++i)
        if (GameObject* child = go->GetChild(i); child->name() == "Coin" && child->activeSelf() == isMax)
            child->SetActive(!isMax);
}

void UpgradeViewBase::LackOfCoin() {
    ShowRefusal(LT::Get("UPGRADE_LACK_OF_COIN"));
    UIManager::Open("ExchangeView", UILayer::Common);
}

} // namespace tavrine
