#include "screens/lottery/DrawBenchView.h"

#include "ads/BaseAdsManager.h"
#include "aircraft/Coin.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/GameFlow.h"
#include "tables/LT.h"
#include "ui/ButtonPro.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// The end screen's burst, so both ways of collecting look the same.
constexpr int kFinishCoins = 20;
} // namespace

const TypeInfo& DrawBenchView::StaticType() {
    static TypeInfo& t =
        RegisterClass<DrawBenchView, Component>("Tavrine.DrawBenchView", &ViewBase::StaticType())
            .Reference("numLoop", &DrawBenchView::numLoop)
            .Reference("stickDot", &DrawBenchView::stickDot)
            .Reference("stick", &DrawBenchView::stick)
            .Reference("receiveBtn", &DrawBenchView::receiveBtn)
            .Reference("closeBtn", &DrawBenchView::closeBtn)
            .Reference("coinText", &DrawBenchView::coinText)
            .Field("maxSpeed", &DrawBenchView::maxSpeed)
            .Field("accSpeed", &DrawBenchView::accSpeed)
            .Field("decSpeed", &DrawBenchView::decSpeed)
            .Method("OnClickReceive", &DrawBenchView::OnClickReceive)
            .Method("OnClickClose", &DrawBenchView::OnClickClose);
    return t;
}

int DrawBenchView::SettleCell(float y) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(y / kCell));
}

void DrawBenchView::OnOpen() {
    ViewBase::OnOpen();
    if (receiveBtn) {
        receiveBtn->gameObject()->SetActive(true);
        receiveBtn->SetBtnGrey(false);
    }
    // The way back to the end screen is there from the start: the reel is an offer, never a wall
    // that only an advert opens.
    if (closeBtn) closeBtn->gameObject()->SetActive(true);
    if (coinText) {
        DataProxy* d = D::I();
        coinText->SetText(GameExtension::KMB(d ? d->battleGetCoin() : 0));
    }
    if (numLoop) {
        Tween::Kill(*numLoop);
        numLoop->anchoredPosition = {0, 0};
    }
    if (stickDot) {
        Tween::Kill(*stickDot);
        stickDot->anchoredPosition = {0, kLeverUp};
    }
    if (stick) {
        Tween::Kill(*stick);
        stick->localScale = {1, 1, 1};
    }
    mNumLoopStart = false;
    mPulled = false;
    mMultiplier = 0;
    speed = mCD = posY = lastPosY = 0;
}

void DrawBenchView::OnClose() {
    ViewBase::OnClose();
    mNumLoopStart = false;
}

void DrawBenchView::OnClickReceive() {
    if (mPulled || (receiveBtn && receiveBtn->isGrey())) return;
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->RewardedAdsIsReady()) {
        if (receiveBtn) receiveBtn->gameObject()->SetActive(false);
        if (closeBtn) closeBtn->gameObject()->SetActive(true);
        DataServices::ShowToast(LT::Get("AD_PLAY_FAILED"));
        return;
    }
    WeakRef<DrawBenchView> self(this);
    ads->ShowRewardAds(RewardType::GetMysticalBonus, [self] {
        DrawBenchView* view = self.get();
        // One advert, one pull: a payment for a closed or already pulled bench does nothing.
        if (!view || !view->gameObject()->activeInHierarchy() || view->mPulled) return;
        if (view->receiveBtn) view->receiveBtn->SetBtnGrey(true);
        view->PullLever();
    });
}

void DrawBenchView::PullLever() {
    if (mPulled) return;
    mPulled = true;
    // Once the advert has paid, the reel settles and pays by itself.
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
    mCD = GameRandom::Range(4.0f, 6.0f);
    if (stick) Tween::ScaleY(*stick, -1, 0.2f);
    WeakRef<DrawBenchView> self(this);
    auto start = [self] {
        if (DrawBenchView* view = self.get()) view->mNumLoopStart = true;
    };
    if (stickDot)
        Tween::AnchorPosY(*stickDot, -kLeverUp, 0.2f).OnComplete(start);
    else
        start();
}

void DrawBenchView::Update() {
    if (!mNumLoopStart) return;
    const float dt = Time::deltaTime();
    mCD = std::max(0.0f, mCD - dt);
    if (mCD > 0)
        speed = std::min(maxSpeed, speed + accSpeed * dt);
    else
        speed = std::max(0.0f, speed + decSpeed * dt);
    posY += speed * dt;
    if (numLoop) numLoop->anchoredPosition = {0, std::fmod(posY, kLoop)};
    if (posY - lastPosY >= kCell) {
        AudioManager::PlaySound("button_grey");
        lastPosY = posY;
    }
    if (mCD <= 0 && speed <= 0) Stop();
}

void DrawBenchView::Stop() {
    mNumLoopStart = false;
    const float y = numLoop ? numLoop->anchoredPosition.y : std::fmod(posY, kLoop);
    const int n = SettleCell(y);
    WeakRef<DrawBenchView> self(this);
    auto settled = [self, n] {
        DrawBenchView* view = self.get();
        if (!view) return;
        view->mMultiplier = n + 1;
        if (DataProxy* d = D::I()) d->GameEndReceive(static_cast<float>(n + 1));
        view->StartCoroutine(view->Finish());
    };
    if (numLoop)
        Tween::AnchorPosY(*numLoop, n * kCell, kSettleSeconds).OnComplete(settled);
    else
        settled();
}

Task DrawBenchView::Finish() {
    co_await Seconds{kFinishDelay};
    AudioManager::PlaySound("collect_coin");
    DataProxy* d = D::I();
    // Read before the battle state goes: leaving it clears the battle.
    const float coins = d ? d->battleGetCoin() : 0;
    Close();
    GameFlow::ChangeTo(GameStateId::Main);
    if (std::fabs(coins) > 1e-4f)
        Coin::CreateGroup(UIUtil::center() - Vector2{0, 100}, UIUtil::COIN_POS(), kFinishCoins);
}

bool DrawBenchView::OnBack() {
    // While the reel runs Back waits for it, as the close button is gone; before, it leaves.
    if (!mPulled) OnClickClose();
    return true;
}

void DrawBenchView::OnClickClose() {
    if (mPulled) return;
    Close();
    // The end screen still holds the plain and the tripled collection.
    UIManager::Open("GameEndView", UILayer::Common);
}

} // namespace tavrine
