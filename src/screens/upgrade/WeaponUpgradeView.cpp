/*
 * Joins the weapon level panel and the weapon list into one screen on top of UpgradeViewBase. Each
 * opening clears what the last visit left behind, and each Redraw from the base class passes on to
 * both panels.
 */
#include "screens/upgrade/WeaponUpgradeView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/upgrade/ButtonTips.h"
#include "screens/upgrade/WeaponLevelPanel.h"
#include "screens/upgrade/WeaponPanel.h"

namespace tavrine {

const TypeInfo& WeaponUpgradeView::StaticType() {
    static TypeInfo& t = RegisterClass<WeaponUpgradeView, Component>("Tavrine.WeaponUpgradeView",
                                                                     &UpgradeViewBase::StaticType())
                             .Reference("weaponLevelPanel", &WeaponUpgradeView::weaponLevelPanel)
                             .Reference("weaponPanel", &WeaponUpgradeView::weaponPanel);
    return t;
}

void WeaponUpgradeView::Awake() {
    if (weaponLevelPanel) weaponLevelPanel->rectTransform().anchoredPosition = {0, 518};
}

void WeaponUpgradeView::OnOpen() {
    // Must come before the base OnOpen, which calls Redraw: the preview would otherwise be drawn
    // with the weapon tapped on the last visit.
    if (weaponPanel) weaponPanel->ResetPreview();
    // Also before the base OnOpen, because it sets the position the sheet slides in from and the
    // fade starts there.
    if (weaponPanel) FitListToScreen(&weaponPanel->rectTransform());
    UpgradeViewBase::OnOpen();
    // The view's fade-in also reaches the tip bubbles inside it: they start closed.
    if (weaponLevelPanel) {
        if (weaponLevelPanel->powerTips) weaponLevelPanel->powerTips->HideMsg();
        if (weaponLevelPanel->speedTips) weaponLevelPanel->speedTips->HideMsg();
        if (weaponLevelPanel->scroll) weaponLevelPanel->scroll->SetNormalizedPosition({0, 0});
    }
    // The list is scrolled back after the base OnOpen has filled it. Redraw leaves the scroll
    // alone, so a purchase doesn't move the list.
    if (weaponPanel && weaponPanel->scroll) weaponPanel->scroll->SetNormalizedPosition({0, 0});
}

void WeaponUpgradeView::Redraw() {
    if (weaponLevelPanel) weaponLevelPanel->SetData();
    if (weaponPanel) weaponPanel->SetData();
}

} // namespace tavrine
