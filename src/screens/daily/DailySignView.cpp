/*
 * Runs the sign-in screen: cards for days 1 to 7, a plain claim and a doubled claim after an
 * advert. The click handlers check with the data proxy that today's claim is still open and then
 * go through Sign, which asks the proxy to pay and adds the payout to a run-wide tally. Claiming
 * does not redraw the cards directly; the screen redraws on opening and when a DataChange event
 * arrives.
 */
#include "screens/daily/DailySignView.h"

#include "ads/BaseAdsManager.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "screens/daily/DailySignItem.h"
#include "services/AudioManager.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "ui/ButtonPro.h"
#include "ui/ContentGroup.h"
#include "ui/ReflectionExtension.h"

namespace tavrine {

// Shared by all instances and kept when the view closes; ResetClaimed sets it back to zero.
DailySignClaims DailySignView::sClaimed;

const TypeInfo& DailySignView::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info =
            RegisterClass<DailySignView, Component>("Tavrine.DailySignView", &ViewBase::StaticType())
                .Reference("day6Group", &DailySignView::day6Group)
                .Reference("day7", &DailySignView::day7)
                .Reference("receiveBtn", &DailySignView::receiveBtn)
                .Reference("receiveBtn2", &DailySignView::receiveBtn2)
                .Reference("panel", &DailySignView::panel)
                .Method("OnClickReceive", &DailySignView::OnClickReceive)
                .Method("OnClickReceive2", &DailySignView::OnClickReceive2)
                .Method("OnClickClose", &DailySignView::OnClickClose);
        ReflectionExtension::Method(info, "OnClickDay", &DailySignView::OnClickDay);
        return info;
    }();
    return t;
}

void DailySignView::OnOpen() {
    ViewBase::OnOpen();
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::DataChange) RefreshUI();
    });
    RefreshUI();
    if (panel) {
        // A pop-in still running from an earlier opening is stopped first, so two tweens do not
        // drive the same scale.
        Tween::Kill(*panel);
        panel->localScale = {0.6f, 0.6f, 1};
        Tween::Scale(*panel, 1.0f, 0.3f).SetEase(Ease::OutBack);
    }
}

void DailySignView::OnClose() {
    ViewBase::OnClose();
    if (panel) Tween::Kill(*panel, true);
}

void DailySignView::RefreshUI() {
    static const std::vector<int> kDays{1, 2, 3, 4, 5, 6};
    if (day6Group)
        day6Group->SetData(kDays, [](int, GameObject* item, int day) {
            if (auto* it = item->GetComponent<DailySignItem>()) it->SetData(day);
        });
    if (day7) day7->SetData(7);
    DataProxy* d = D::I();
    const bool canSign = d && d->CanDailySign();
    if (receiveBtn) receiveBtn->SetBtnGrey(!canSign);
    if (receiveBtn2) {
        receiveBtn2->SetBtnGrey(!canSign);
        // With noAd() set the advert button is hidden, not just greyed; without a proxy it stays
        // visible but grey.
        receiveBtn2->gameObject()->SetActive(!(d && d->noAd()));
    }
}

// Days 1 to 6 sit in the grid at index day - 1, so day 3 is itemList[2]; the size check gives null
// for a day the grid holds no item for.
DailySignItem* DailySignView::Item(int day) const {
    if (day == 7) return day7;
    if (!day6Group || day < 1 || day > static_cast<int>(day6Group->itemList.size())) return nullptr;
    GameObject* item = day6Group->itemList[static_cast<size_t>(day - 1)];
    return item ? item->GetComponent<DailySignItem>() : nullptr;
}

void DailySignView::RefuseAndClose() {
    DataServices::ShowToast(LT::Get("DAILY_SIGN_ALREADY_SIGNED"));
    Close();
}

void DailySignView::OnClickReceive() {
    DataProxy* d = D::I();
    if (!d || !d->CanDailySign()) {
        RefuseAndClose();
        return;
    }
    Sign(1);
}

void DailySignView::OnClickReceive2() {
    DataProxy* d = D::I();
    if (!d || !d->CanDailySign()) {
        RefuseAndClose();
        return;
    }
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->RewardedAdsIsReady()) {
        DataServices::ShowToast(LT::Get("AD_PLAY_FAILED"));
        return;
    }
    // The advert ends later, when the view may already be gone, so the callback holds a weak
    // reference and gives up quietly if it has expired.
    WeakRef<DailySignView> self(this);
    ads->ShowRewardAds(RewardType::GetDailyBonus, [self] {
        DailySignView* view = self.get();
        DataProxy* p = D::I();
        // The player may have claimed plainly while the advert was up: a day is paid once.
        if (!view || !p || !p->CanDailySign()) return;
        view->Sign(2);
    });
}

// Only the card whose number equals signDays() answers a tap, and it pays the single amount; other
// taps are ignored without a message.
void DailySignView::OnClickDay(int day) {
    DataProxy* d = D::I();
    if (!d || day != d->signDays() || !d->CanDailySign()) return;
    Sign(1);
}

void DailySignView::OnClickClose() {
    Close();
}

void DailySignView::Sign(float multiple) {
    if (DataProxy* d = D::I()) {
        const float coin = d->coin(), diamond = d->diamond();
        const bool could = d->CanDailySign();
        d->DailySign(multiple);
        // The result of DailySign is read from the proxy: a claim counts only if signing was
        // possible before and is not after. The payout is the change in balance, so coins going
        // from 100 to 150 add 50.
        if (could && !d->CanDailySign()) {
            ++sClaimed.claims;
            sClaimed.coin += d->coin() - coin;
            sClaimed.diamond += d->diamond() - diamond;
        }
    }
    AudioManager::PlaySound("revive_count_down");
}

} // namespace tavrine
