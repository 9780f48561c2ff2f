/*
 * Counts down from kCloseTime while the dialog is open and then quits the game. OnOpen restarts
 * the count, and each Update lowers it, redraws through Show and checks for the end.
 */
#include "screens/dialogs/MaintenanceView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/platform/Platform.h"
#include "engine/render/Text.h"
#include "engine/ui/Slider.h"
#include "screens/dialogs/DialogLinks.h"
#include "tables/LT.h"
#include "ui/GameExtension.h"

#include <cmath>

namespace tavrine {

const TypeInfo& MaintenanceView::StaticType() {
    static TypeInfo& t =
        RegisterClass<MaintenanceView, Component>("Tavrine.MaintenanceView", &ViewBase::StaticType())
            .Reference("fill", &MaintenanceView::fill)
            .Reference("secondText", &MaintenanceView::secondText)
            .Field("closeCD", &MaintenanceView::closeCD)
            .Method("OnClickWebsite", &MaintenanceView::OnClickWebsite);
    return t;
}

void MaintenanceView::OnOpen() {
    ViewBase::OnOpen();
    // Reopening starts a full countdown, whatever value an earlier showing left.
    closeCD = kCloseTime;
    Show();
}

void MaintenanceView::Update() {
    // Once the count has run out, later updates stop here, so Quit is not requested again.
    if (closeCD <= 0) return;
    closeCD = GameExtension::UpdateCD(closeCD);
    Show();
    if (closeCD <= 0) Platform::Quit();
}

void MaintenanceView::Show() {
    // The bar shows the share left: 2.5 of 10 sets it to 0.25, while the text reads 3.
    if (fill) fill->SetValueWithoutNotify(closeCD / kCloseTime);
    if (secondText) {
        // Counted up to the whole second, so the line reads 10 first and 1 last.
        std::string s = LT::Get("MAINTENANCE_CLOSE_X", static_cast<int>(std::ceil(closeCD)));
        // The bar moves with every update but the text changes only once a second, so an unchanged
        // line is not set again.
        if (secondText->text != s) secondText->SetText(std::move(s));
    }
}

void MaintenanceView::OnClickWebsite() {
    DialogLinks::Open(DialogLinks::MaintenancePage());
}

} // namespace tavrine
