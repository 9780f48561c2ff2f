/*
 * Ties the level panel and the skin panel into one screen and publishes the fire-power button for
 * the tutorial. Opening looks the button up, prepares the skin list, runs the base opening and
 * then sets both scrolls to their zero position; Redraw passes on to both panels. Either panel may
 * be unset.
 */
#include "screens/upgrade/AircraftUpgradeView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/upgrade/LevelPanel.h"
#include "screens/upgrade/SkinPanel.h"
#include "ui/ButtonPro.h"

namespace tavrine {

const TypeInfo& AircraftUpgradeView::StaticType() {
    static TypeInfo& t = RegisterClass<AircraftUpgradeView, Component>("Tavrine.AircraftUpgradeView",
                                                                       &UpgradeViewBase::StaticType())
                             .Reference("levelPanel", &AircraftUpgradeView::levelPanel)
                             .Reference("skinPanel", &AircraftUpgradeView::skinPanel);
    return t;
}

void AircraftUpgradeView::Awake() {
    if (levelPanel) levelPanel->rectTransform().anchoredPosition = {0, 518};
}

void AircraftUpgradeView::OnOpen() {
    // Null when the panel or its button is unset, which also clears a pointer left by an earlier
    // opening.
    mPowerUpRect =
        levelPanel && levelPanel->firePowerUpBtn ? &levelPanel->firePowerUpBtn->rectTransform() : nullptr;
    tutorialPowerUpBtn = mPowerUpRect;
    if (skinPanel) skinPanel->ResetPreview();
    if (skinPanel) FitListToScreen(&skinPanel->rectTransform());
    UpgradeViewBase::OnOpen();
    if (levelPanel && levelPanel->scroll) levelPanel->scroll->SetNormalizedPosition({0, 0});
    if (skinPanel && skinPanel->scroll) skinPanel->scroll->SetNormalizedPosition({0, 0});
}

// The static is shared by all instances: if a newer view has already published its own button, the
// pointers differ and that one stays.
void AircraftUpgradeView::OnDestroy() {
    // Compared, never followed: the panel may already be gone.
    if (tutorialPowerUpBtn == mPowerUpRect) tutorialPowerUpBtn = nullptr;
}

void AircraftUpgradeView::Redraw() {
    if (levelPanel) levelPanel->SetData();
    if (skinPanel) skinPanel->SetData();
}

} // namespace tavrine
