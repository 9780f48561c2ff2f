/*
 * Runs prize spins that are paid for with energy or with a rewarded advert. The three spin buttons
 * meet in BeginSpins, which checks, charges and starts the Spins task; that task turns the drawer,
 * waits out its animations and grants each prize in turn. The buttons, the close button and the
 * task share isPlaying, which blocks a new start or a close while spins run. The bar follows the
 * draw count in the local data.
 */
#include "screens/lottery/DrawRewardView.h"

#include "ads/BaseAdsManager.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "data/records/GameLocalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/lottery/Drawer.h"
#include "services/events/EventGameData.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavrine {

const TypeInfo& DrawRewardView::StaticType() {
    static TypeInfo& t =
        RegisterClass<DrawRewardView, Component>("Tavrine.DrawRewardView", &ViewBase::StaticType())
            .Reference("drawer", &DrawRewardView::drawer)
            .Reference("spinx1", &DrawRewardView::spinx1)
            .Reference("spinx3", &DrawRewardView::spinx3)
            .Reference("spinx5", &DrawRewardView::spinx5)
            .Reference("costx1", &DrawRewardView::costx1)
            .Reference("costx5", &DrawRewardView::costx5)
            .Reference("filler", &DrawRewardView::filler)
            .Field("isPlaying", &DrawRewardView::isPlaying)
            .Method("OnClickSpin1", &DrawRewardView::OnClickSpin1)
            .Method("OnClickSpin5", &DrawRewardView::OnClickSpin5)
            .Method("OnClickSpin3", &DrawRewardView::OnClickSpin3)
            .Method("OnClickClose", &DrawRewardView::OnClickClose);
    return t;
}

// Log scale, so early draws move the bar the most: 2 draws give 1/14, 128 give 7/14 and 16384 fill
// it. A single draw still shows 0, as log2(1) is 0.
float DrawRewardView::FillerAmount(int drawTime) {
    if (drawTime <= 0) return 0;
    return std::clamp(std::log2(static_cast<float>(drawTime)) / 14.0f, 0.0f, 1.0f);
}

void DrawRewardView::Awake() {
    const TableConst& c = CT::table();
    if (costx1) costx1->SetText("x" + std::to_string(c.drawCost()));
    if (costx5) costx5->SetText("x" + std::to_string(c.drawCost5Times()));
    RefreshFiller();
}

void DrawRewardView::OnOpen() {
    ViewBase::OnOpen();
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::DataChange) RefreshFiller();
    });
    if (spinx1) spinx1->SetText(LT::Get("DRAWER_SPIN_X", 1));
    if (spinx5) spinx5->SetText(LT::Get("DRAWER_SPIN_X", 5));
    if (spinx3) spinx3->SetText(LT::Get("DRAWER_SPIN_X", 3));
    // Closing stops a running spin task; the next opening starts idle.
    isPlaying = false;
    // Needed besides the event, which cannot report changes made before it was bound.
    RefreshFiller();
}

void DrawRewardView::RefreshFiller() {
    DataProxy* d = D::I();
    if (filler) filler->fillAmount = FillerAmount(d ? d->localData().drawTime : 0);
}

void DrawRewardView::OnClickSpin1() {
    BeginSpins(CT::table().drawCost(), 1);
}

void DrawRewardView::OnClickSpin5() {
    BeginSpins(CT::table().drawCost5Times(), 5);
}

void DrawRewardView::OnClickSpin3() {
    // Asked before the advert, so nobody watches one for spins that could not start.
    if (isPlaying) return;
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->RewardedAdsIsReady()) {
        DataServices::ShowToast(LT::Get("AD_PLAY_FAILED"));
        return;
    }
    // The view may be destroyed before the advert pays; if it is alive, BeginSpins still checks
    // that it can run.
    WeakRef<DrawRewardView> self(this);
    ads->ShowRewardAds(RewardType::GetFreeEnergyDraw, [self] {
        if (DrawRewardView* view = self.get()) view->BeginSpins(0, 3);
    });
}

void DrawRewardView::BeginSpins(int price, int n) {
    if (isPlaying) return;
    DataProxy* d = D::I();
    if (!d) return;
    // Having exactly the price is enough, and the advert's price of 0 passes with an empty
    // balance.
    if (d->energy() < price) {
        DataServices::ShowToast(LT::Get("ENERGY_NOT_ENOUGH"));
        return;
    }
    // The spins run on this view: one it cannot run (closed meanwhile) is not paid for.
    if (!isActiveAndEnabled() || !drawer) return;
    d->CostEnergy(price);
    StartCoroutine(Spins(n));
    // All n draws are reported at the start, not one by one as prizes arrive.
    d->AddEnergyDrawTime(n);
}

Task DrawRewardView::Spins(int n) {
    if (isPlaying || !drawer) co_return;
    isPlaying = true;
    for (int i = 0; i < n; ++i) {
        DrawReward prize;
        // Takes the prize through the reference and gets back the seconds to wait; the grant comes
        // after both animations, so the reward is not paid before the player sees it.
        const float turn = drawer->PlayRotateAnimation(prize);
        co_await Seconds{turn};
        co_await drawer->PlayBingoAnimation();
        if (DataProxy* d = D::I()) d->GetEnergyDrawerReward(prize.type, prize.count);
    }
    isPlaying = false;
}

void DrawRewardView::OnClickClose() {
    // Prizes are granted by the running task, which closing would stop.
    if (isPlaying) return;
    Close();
}

} // namespace tavrine
