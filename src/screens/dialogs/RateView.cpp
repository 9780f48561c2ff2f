/*
 * Keeps the chosen rating as a zero-based index and redraws the star row from it. A tap travels
 * from RateStarItem to SelectStar, which stores the index and calls DrawStars again. OnClickRate
 * then acts on the choice, while OnClickClose leaves without recording anything.
 */
#include "screens/dialogs/RateView.h"

#include "data/proxy/DataProxy.h"
#include "data/records/GameLocalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "screens/dialogs/DialogLinks.h"
#include "screens/dialogs/RateStarItem.h"
#include "screens/home/ToastView.h"
#include "tables/LT.h"
#include "ui/ContentGroup.h"

#include <array>

namespace tavrine {

const TypeInfo& RateView::StaticType() {
    static TypeInfo& t = RegisterClass<RateView, Component>("Tavrine.RateView", &ViewBase::StaticType())
                             .Reference("stars", &RateView::stars)
                             .Method("OnClickRate", &RateView::OnClickRate)
                             .Method("OnClickClose", &RateView::OnClickClose);
    return t;
}

void RateView::OnOpen() {
    ViewBase::OnOpen();
    // Each opening starts with no stars lit, even if the last one was closed after a choice.
    mRateStars = -1;
    DrawStars();
}

void RateView::DrawStars() {
    if (!stars) return;
    static const std::array<int, kStars> kIndices{0, 1, 2, 3, 4};
    const std::vector<int> indices(kIndices.begin(), kIndices.end());
    WeakRef<RateView> self(this);
    stars->SetData(indices, [this, self](int i, GameObject* item, int) {
        RateStarItem* star = item->GetComponent<RateStarItem>();
        if (!star) return;
        star->SetData(i, [self](int index) {
            if (RateView* v = self.get()) v->SelectStar(index);
        });
        // Index 2 lights stars 0, 1 and 2, a three-star rating; -1 lights none.
        star->SetLit(mRateStars >= i);
    });
}

void RateView::SelectStar(int index) {
    if (index < 0 || index >= kStars) return;
    mRateStars = index;
    DrawStars();
}

void RateView::OnClickRate() {
    if (mRateStars < 0) {
        Toast::Show(LT::Get("TAP_STAR_TO_RATE"));
        return;
    }
    // Reached only with a rating chosen, so closing with "Later" never calls RateOver. Four stars
    // are index 3, below kStars - 1 = 4, and lead to the mail; index 4 leads to the store.
    if (DataProxy* d = D::I()) d->RateOver();
    // Full marks go to the store; anything less asks what we could do better.
    DialogLinks::Open(mRateStars < kStars - 1 ? DialogLinks::FeedbackMail() : DialogLinks::StorePage());
    Close();
}

void RateView::OnClickClose() {
    Close();
}

} // namespace tavrine
