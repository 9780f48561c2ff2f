/*
 * Offers a lost run a second chance against a countdown. Update lowers the time and gives up at
 * zero, while the buttons revive for an advert or a diamond, or hurry the count. Whichever comes
 * first sets mDecided, and after that the other paths do nothing, so the level gets one answer per
 * offer.
 */
#include "screens/battle/GameReviveView.h"

#include "ads/BaseAdsManager.h"
#include "battle/BattleWorld.h"
#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "services/AudioManager.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "ui/RadioBase.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavrine {

namespace {
LevelMode* CurrentLevel() {
    return dynamic_cast<LevelMode*>(GameModeManager::currentMode());
}
} // namespace

const TypeInfo& GameReviveView::StaticType() {
    static TypeInfo& t =
        RegisterClass<GameReviveView, Component>("Tavrine.GameReviveView", &ViewBase::StaticType())
            .Reference("countDownText", &GameReviveView::countDownText)
            .Reference("btnRadio", &GameReviveView::btnRadio)
            .Method("OnClickAdRevive", &GameReviveView::OnClickAdRevive)
            .Method("OnClickDiamondRevive", &GameReviveView::OnClickDiamondRevive)
            .Method("OnClickFastForward", &GameReviveView::OnClickFastForward);
    return t;
}

bool GameReviveView::isDiamondRevive() {
    return BattleWorld::isDiamondRevive;
}

void GameReviveView::OnOpen() {
    ViewBase::OnOpen();
    pause = false;
    mDecided = false;
    // Gives this opening its own number, which an advert callback compares to tell its offer from
    // a later one.
    ++mOffer;
    mCountDown = static_cast<float>(CT::table().reviveCountDown());
    // A second offer in the same run flips its first number in like the first offer did.
    mLast = -1;
    if (btnRadio) btnRadio->Radio(isDiamondRevive() ? 1 : 0);
}

void GameReviveView::Update() {
    if (mDecided) return;
    if (!pause) mCountDown = std::max(0.0f, mCountDown - Time::deltaTime());
    // Zero is handled before the number is worked out, so the player never sees a 0.
    if (mCountDown <= 0) {
        mDecided = true;
        if (LevelMode* level = CurrentLevel()) level->GiveUpRevive();
        Close();
        return;
    }
    // Rounds up, so 4.2 seconds left shows 5, and the number with its sound is renewed only when
    // the whole second changes.
    const int m = static_cast<int>(std::ceil(mCountDown));
    if (m != mLast) ShowCount(m);
}

void GameReviveView::ShowCount(int m) {
    mLast = m;
    if (!countDownText) return;
    countDownText->text = std::to_string(m);
    RectTransform& rt = countDownText->rectTransform();
    // A flip still running would fight the new one, which starts mirrored at x scale -1 and turns
    // to 1.
    Tween::Kill(rt);
    rt.localScale = {-1, 1, 1};
    Tween::Scale(rt, Vector3{1, 1, 1}, 0.25f).SetEase(Ease::OutBack);
    AudioManager::PlaySound("revive_count_down");
}

void GameReviveView::Revive() {
    mDecided = true;
    if (LevelMode* level = CurrentLevel()) level->DoRevive();
    Close();
}

void GameReviveView::OnClickAdRevive() {
    if (mDecided) return;
    // Stops the countdown while the advert plays, so the offer cannot run out behind it.
    pause = true;
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (ads && ads->RewardedAdsIsReady()) {
        WeakRef<GameReviveView> self(this);
        // The offer number is copied now; reading mOffer inside the callback would always match.
        ads->ShowRewardAds(RewardType::ReviveNow, [self, offer = mOffer] {
            GameReviveView* view = self.get();
            // A payment that arrives after the offer ran out must not bring a lost run back, nor
            // answer a later offer made on the same view.
            if (!view || !view->gameObject()->activeInHierarchy() || view->mDecided || view->mOffer != offer)
                return;
            view->pause = false;
            view->Revive();
        });
        return;
    }
    // No advert is ready, so the countdown carries on.
    pause = false;
    DataServices::ShowToast(LT::Get("AD_PLAY_FAILED"));
}

void GameReviveView::OnClickDiamondRevive() {
    if (mDecided) return;
    DataProxy* d = D::I();
    // The price is one diamond, checked before it is taken; a refusal leaves the offer open and
    // the clock running.
    if (!d || d->diamond() < 1) {
        DataServices::ShowToast(LT::Get("REVIVE_LACK_OF_DIAMOND"));
        return;
    }
    d->AddDiamond(-1);
    Revive();
}

void GameReviveView::OnClickFastForward() {
    if (mDecided) return;
    // Drops the rest of the current second: 4.6 becomes 4, an exact 4 stays, and 0.6 becomes 0,
    // which ends the offer on the next Update.
    mCountDown = std::floor(mCountDown);
}

} // namespace tavrine
