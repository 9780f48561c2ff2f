/*
 * Displays coins, energy and diamonds, and leads to the screens where more can be had. Full
 * redraws go through RefreshUI, called on opening and on data events, while Update polls DataProxy
 * for the energy countdown. Error events from the data layer come up here as toasts. Awake
 * publishes the instance in sIns and OnDestroy withdraws it.
 */
#include "screens/home/NavigationView.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "screens/home/ToastView.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& NavigationView::StaticType() {
    static TypeInfo& t =
        RegisterClass<NavigationView, Component>("Tavrine.NavigationView", &ViewBase::StaticType())
            .Reference("blackSetting", &NavigationView::blackSetting)
            .Reference("coinText", &NavigationView::coinText)
            .Reference("energyText", &NavigationView::energyText)
            .Reference("energyFill", &NavigationView::energyFill)
            .Reference("energyTipsObj", &NavigationView::energyTipsObj)
            .Reference("energyTips", &NavigationView::energyTips)
            .Reference("diamondText", &NavigationView::diamondText)
            .Reference("settingBtn", &NavigationView::settingBtn)
            .Reference("debugBtn", &NavigationView::debugBtn)
            .Method("OnClickAddCoin", &NavigationView::OnClickAddCoin)
            .Method("OnClickAddDiamond", &NavigationView::OnClickAddDiamond)
            .Method("OnClickAddEnergy", &NavigationView::OnClickAddEnergy);
    return t;
}

// Minutes and seconds, both padded to two digits, with no hours: 59 gives 00:59, 125 gives 02:05
// and 3725 gives 62:05. Negative input counts as 0.
std::string NavigationView::TimeStr(int seconds) {
    if (seconds < 0) seconds = 0;
    const int m = seconds / 60;
    const int s = seconds % 60;
    const std::string ss = (s < 10 ? "0" : "") + std::to_string(s);
    if (seconds < 60) return "00:" + ss;
    if (seconds < 600) return "0" + std::to_string(m) + ":" + ss;
    return std::to_string(m) + ":" + ss;
}

void NavigationView::Awake() {
    sIns = this;
    UIUtil::OnClick(settingBtn, [] { UIManager::Open("OptionView", UILayer::Top); });
    UIUtil::OnClick(debugBtn, [self = WeakRef<NavigationView>(this)] {
        if (NavigationView* v = self.get()) v->DebugTap(Time::time());
    });
}

void NavigationView::OnDestroy() {
    // Cleared only if it still points here, so a newer instance that has taken the place is not
    // wiped out by the old one's destruction.
    if (sIns == this) sIns = nullptr;
}

// Counts taps that follow the previous one within kDebugTapWindow. A tap after a longer gap sets
// the count to 0, the next quick one makes it 1, and the third makes it 2 and opens the view. The
// time is passed in, so the caller decides the clock.
bool NavigationView::DebugTap(float now) {
    if (now - mLastDebugHit < kDebugTapWindow) {
        ++mDebugHit;
    } else {
        mDebugHit = 0;
    }
    mLastDebugHit = now;
    if (mDebugHit <= 1) return false;
    mDebugHit = 0;
    UIManager::Open("DebugView", UILayer::Top);
    return true;
}

void NavigationView::OnOpen() {
    ViewBase::OnOpen();
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::Error) {
            Toast::Show(e.errorMsg);
        } else if (e.action == EventGameData::DataChange) {
            RefreshUI();
        }
    });
    RefreshUI();
}

void NavigationView::RefreshUI() {
    DataProxy* d = D::I();
    if (!d) return;
    if (coinText) coinText->SetText(GameExtension::KMB(d->coin()));
    const int energy = d->energy(), maxEnergy = d->maxEnergy();
    if (energyText) energyText->SetText(std::to_string(energy) + "/" + std::to_string(maxEnergy));
    // Energy 15 of 20 fills 0.75 of the bar; a maximum of 0 shows it full instead of dividing by
    // zero. The value is cast to float first, as integer division would drop the fraction.
    if (energyFill)
        energyFill->SetValueWithoutNotify(maxEnergy > 0 ? static_cast<float>(energy) / maxEnergy : 1.0f);
    if (diamondText) diamondText->SetText(GameExtension::KMB(d->diamond()));
}

void NavigationView::Update() {
    DataProxy* d = D::I();
    if (!d || !energyTipsObj) return;
    // At full energy there is nothing to count down, so the tip is hidden and the rest of the work
    // is skipped.
    if (d->isEnergyMax()) {
        if (energyTipsObj->activeSelf()) energyTipsObj->SetActive(false);
        return;
    }
    if (!energyTipsObj->activeSelf()) energyTipsObj->SetActive(true);
    if (energyTips) {
        std::string tip = LT::Get("ENERGY_TIPS_X", TimeStr(d->energyRechargeRemain()));
        // Runs each frame, but the text changes about once a second; the comparison avoids setting
        // it needlessly.
        if (energyTips->text != tip) energyTips->SetText(std::move(tip));
    }
    // The energy counter follows the recharge, which changes energy without a data event.
    if (energyText) {
        // Must be built exactly as in RefreshUI: if the two formats differed, the comparison would
        // fail each frame and redraw the whole bar each time.
        std::string e = std::to_string(d->energy()) + "/" + std::to_string(d->maxEnergy());
        if (energyText->text != e) RefreshUI();
    }
}

void NavigationView::OnClickAddCoin() {
    UIManager::Open("ExchangeView", UILayer::Top);
}

void NavigationView::OnClickAddDiamond() {
    UIManager::Open("CoinView", UILayer::Common);
}

void NavigationView::OnClickAddEnergy() {
    UIManager::Open("EnergyView", UILayer::Top);
}

} // namespace tavrine
