/*
 * Draws the VIP page from the data proxy and passes its button taps back to it. Redraw is the
 * single drawing path: it runs on opening, on each DataChange event, and from Update when VIP
 * status is lost. The buttons change no widgets themselves. lastIsVip carries the last seen status
 * between Redraw and Update.
 */
#include "screens/dialogs/VipView.h"

#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"
#include "screens/dialogs/VipRewardItem.h"
#include "screens/home/ToastView.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "ui/ContentGroup.h"
#include "ui/RadioBase.h"

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace tavrine {

const TypeInfo& VipView::StaticType() {
    static TypeInfo& t = RegisterClass<VipView, Component>("Tavrine.VipView", &ViewBase::StaticType())
                             .Reference("rewardGroup", &VipView::rewardGroup)
                             .Reference("radioBtn", &VipView::radioBtn)
                             .Reference("expirationObj", &VipView::expirationObj)
                             .Reference("expirationTime", &VipView::expirationTime)
                             .Field("lastIsVip", &VipView::lastIsVip)
                             .Method("OnClickVip", &VipView::OnClickVip)
                             .Method("OnClickReward", &VipView::OnClickReward)
                             .Method("OnClickRestore", &VipView::OnClickRestore)
                             .Method("OnClickClose", &VipView::OnClickClose);
    return t;
}

std::string VipView::FormatTicks(int64_t ticks) {
    using namespace std::chrono;
    // Division and remainder round toward zero, so a negative count would give a negative time of
    // day; it is shown as the first day instead.
    if (ticks < 0) ticks = 0;
    // Day 0 of the tick count is 1 January of year 1; the calendar below counts from 1970.
    constexpr int64_t kDaysTo1970 = 719162;
    const int64_t dayCount = ticks / GameClock::kTicksPerDay;
    // The remainder of the day in whole seconds; anything below a second is dropped.
    const int64_t secondOfDay = (ticks % GameClock::kTicksPerDay) / GameClock::kTicksPerSecond;
    // Day count 719162 becomes 1970-01-01 and 719163 becomes 1970-01-02.
    const year_month_day date{sys_days{days{dayCount - kDaysTo1970}}};
    char buf[40];
    // Second 3725 of the day prints as 01:02:05. Even the largest tick count gives only a
    // five-digit year, which fits the buffer easily.
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return buf;
}

void VipView::OnOpen() {
    ViewBase::OnOpen();
    // The handler uses this directly, so it relies on the binding ending when the view is
    // disabled.
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::DataChange) Redraw();
    });
    Redraw();
}

void VipView::Redraw() {
    // Built once, as it holds sprite names and text keys rather than finished labels. LT::Get
    // looks the keys up on each redraw, so a change of language reaches the rows.
    static const std::vector<std::pair<std::string, std::string>> kRewards{
        {"icon_vip_fund", "vipRewardFund"},       {"icon_vip_diamond", "vipRewardDiamond"},
        {"icon_vip_ad", "vipRewardAd"},           {"icon_vip_difficulty", "vipRewardDifficulty"},
        {"icon_vip_revival", "vipRewardRevival"},
    };
    if (rewardGroup)
        rewardGroup->SetData(kRewards,
                             [](int, GameObject* item, const std::pair<std::string, std::string>& r) {
                                 if (auto* line = item->GetComponent<VipRewardItem>())
                                     line->SetData(r.first, LT::Get(r.second));
                             });
    DataProxy* d = D::I();
    const bool vip = d && d->IsVip();
    lastIsVip = vip;
    // d is read only when vip is true, which already proves it is not null. The expiry line below
    // depends on the same rule.
    if (radioBtn) radioBtn->Radio(!vip ? 0 : d->HasVipReward() ? 1 : 2);
    // The expiry line only means something to a subscriber.
    if (expirationObj) expirationObj->SetActive(vip);
    if (vip && expirationTime) expirationTime->SetText(FormatTicks(d->VipExpirationDate()));
}

void VipView::Update() {
    DataProxy* d = D::I();
    const bool vip = d && d->IsVip();
    // The subscription can run out while the page is up; no data event says so.
    if (lastIsVip && !vip) Redraw();
    lastIsVip = vip;
}

void VipView::OnClickVip() {
    DataProxy* d = D::I();
    if (!d) return;
    // A running subscription stops here with a message, so a second tap does not start another
    // purchase.
    if (d->IsVip()) {
        Toast::Show("Already VIP");
        return;
    }
    d->Purchase(kVipShopRow);
}

void VipView::OnClickReward() {
    DataProxy* d = D::I();
    if (!d) return;
    // With no reward waiting, the tap only shows a message and ReceiveVipReward is not called.
    if (!d->HasVipReward()) {
        Toast::Show("Already Received");
        return;
    }
    d->ReceiveVipReward();
}

void VipView::OnClickRestore() {
    // Purchases are not restored from a store in this build; the button is kept for its place.
}

void VipView::OnClickClose() {
    Close();
}

} // namespace tavrine
