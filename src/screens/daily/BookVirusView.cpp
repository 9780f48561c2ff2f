/*
 * Shows one virus's page and pays out its milestone, directly or after a rewarded advert. The
 * opener sets VirusID and ColorIndex; OnOpen turns the id into v, and the other methods work from
 * v alone. OnClickReceive decides whether and how to pay, and Collect does the paying. The widgets
 * are redrawn by RefreshUI on opening and on each DataChange event while the view is enabled.
 */
#include "screens/daily/BookVirusView.h"

#include "ads/BaseAdsManager.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "entities/viruses/VirusBase.h"
#include "services/AudioManager.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "ui/ButtonPro.h"
#include "ui/RadioBase.h"

namespace tavrine {

const TypeInfo& BookVirusView::StaticType() {
    static TypeInfo& t =
        RegisterClass<BookVirusView, Component>("Tavrine.BookVirusView", &ViewBase::StaticType())
            .Reference("title", &BookVirusView::title)
            .Reference("description", &BookVirusView::description)
            .Reference("tips", &BookVirusView::tips)
            .Reference("diamondCount", &BookVirusView::diamondCount)
            .Reference("receiveBtn", &BookVirusView::receiveBtn)
            .Reference("modelRoot", &BookVirusView::modelRoot)
            .Reference("fill", &BookVirusView::fill)
            .Reference("fillText", &BookVirusView::fillText)
            .Reference("adReceiveRadio", &BookVirusView::adReceiveRadio)
            .Reference("panel", &BookVirusView::panel)
            .Method("OnClickReceive", &BookVirusView::OnClickReceive)
            .Method("OnClickClose", &BookVirusView::OnClickClose);
    return t;
}

void BookVirusView::OnOpen() {
    ViewBase::OnOpen();
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::DataChange) RefreshUI();
    });
    // Must come before RefreshUI, which would otherwise draw the virus of the previous opening.
    v = VirusData::Of(VirusID);
    RefreshUI();
    if (panel) {
        // A pop-in still running from an earlier opening would fight the new one over the scale,
        // so it is stopped before the panel shrinks to 0.6.
        Tween::Kill(*panel);
        panel->localScale = {0.6f, 0.6f, 1};
        Tween::Scale(*panel, 1.0f, 0.3f).SetEase(Ease::OutBack);
    }
}

void BookVirusView::OnClose() {
    ViewBase::OnClose();
    if (panel) Tween::Kill(*panel, true);
}

void BookVirusView::RefreshUI() {
    const std::string path = v.templatePath();
    // The loaded model is kept between refreshes and openings as long as the template path stays
    // the same.
    if (path != mLastTemplatePath) {
        mLastTemplatePath = path;
        mVirus = BookModel::Load(modelRoot ? modelRoot->gameObject() : nullptr, mVirus, path);
    }
    // The colour the book cell picked, also when the same virus is shown again.
    if (mVirus) mVirus->SetColor(ColorIndex);
    BookModel::StopStun(mVirus);

    DataProxy* d = D::I();
    // At the last milestone there is no next range to count towards, so the bar is full and the
    // counter blank.
    if (v.isMax()) {
        if (fill) fill->SetValueWithoutNotify(1);
        if (fillText) fillText->SetText("");
        if (receiveBtn) receiveBtn->SetData(LT::Get("COLLECT_FINISH"), true, false);
    } else {
        if (fill) fill->SetValueWithoutNotify(v.progress());
        // Counts within the current milestone only: with a start of 100, an end of 300 and 150
        // collected, the text is "50/200".
        if (fillText)
            fillText->SetText(std::to_string(v.collectCount() - v.startCount()) + "/" +
                              std::to_string(v.endCount() - v.startCount()));
        if (receiveBtn) receiveBtn->SetData(LT::Get("RECEIVE"), !v.isReceivable(), false);
    }
    if (diamondCount) diamondCount->SetText("x" + std::to_string(d ? d->GetBookDiamond(v.id) : 0));
    if (title) title->SetText(v.name());
    if (tips) tips->SetText(v.tips());
    if (description) description->SetText(v.description());
    // The advert variant needs loaded player data, a player without the ad-free right and a
    // milestone that asks for an advert.
    if (adReceiveRadio) adReceiveRadio->Radio(d && !d->noAd() && v.needPlayAd() ? 1 : 0);
}

void BookVirusView::Update() {
    // Puts the model back in the middle every frame, undoing any movement of its own.
    if (mVirus) mVirus->rectTransform().anchoredPosition = {0, 0};
}

// Leaves the widgets alone; the page redraws when a DataChange event arrives.
void BookVirusView::Collect() {
    if (DataProxy* d = D::I()) d->BookCollect(v.id);
    AudioManager::PlaySound("collect_coin");
}

// The checks run from final to temporary: finished, not yet enough, payable without an advert,
// then advert. Each refusal shows a toast and pays nothing.
void BookVirusView::OnClickReceive() {
    if (v.isMax()) {
        DataServices::ShowToast(LT::Get("COLLECT_FINISH"));
        return;
    }
    if (!v.isReceivable()) {
        DataServices::ShowToast(LT::Get("VIRUS_COLLECT_NOT_ENOUGH"));
        return;
    }
    DataProxy* d = D::I();
    if ((d && d->noAd()) || !v.needPlayAd()) {
        Collect();
        return;
    }
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->RewardedAdsIsReady()) {
        DataServices::ShowToast(LT::Get("AD_PLAY_FAILED"));
        return;
    }
    WeakRef<BookVirusView> self(this);
    // The id is copied because v is replaced if the page opens for another virus meanwhile. An
    // advert started for virus 3 pays nothing if the page shows virus 5 when the callback comes.
    const int id = v.id;
    ads->ShowRewardAds(RewardType::GetCollection, [self, id] {
        BookVirusView* view = self.get();
        // One advert pays one milestone, for the virus it was watched for.
        if (!view || view->v.id != id || !view->v.isReceivable()) return;
        view->Collect();
    });
}

void BookVirusView::OnClickClose() {
    Close();
}

} // namespace tavrine
