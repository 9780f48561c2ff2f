/*
 * Shows a purchase sheet for one shop row and reports the outcome through a callback. Open builds
 * the sheet from its prefab and stores the goods, settings and callback; buying starts a countdown
 * that Update finishes with success or failure, while cancelling answers at once. Both ways end in
 * Answer, which destroys the sheet. mConfirmed blocks further clicks and mAnswered keeps the
 * callback from running twice, also when the sheet is destroyed from elsewhere.
 */
#include "shop/TestPurchaseView.h"

#include "data/GameClock.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "tables/LT.h"
#include "tables/TableShop.h"

namespace tavrine {

namespace {
// Weak, so the sheet's lifetime stays with its game object and not with this reference.
WeakRef<TestPurchaseView>& Current() {
    static WeakRef<TestPurchaseView> sCurrent;
    return sCurrent;
}
} // namespace

const TypeInfo& TestPurchaseView::StaticType() {
    static TypeInfo& t =
        RegisterClass<TestPurchaseView, Component>("Tavrine.TestPurchaseView", &Component::StaticType())
            .Reference("icon", &TestPurchaseView::icon)
            .Reference("nameText", &TestPurchaseView::nameText)
            .Reference("descriptionText", &TestPurchaseView::descriptionText)
            .Reference("priceText", &TestPurchaseView::priceText)
            .Reference("buyButton", &TestPurchaseView::buyButton)
            .Reference("cancelButton", &TestPurchaseView::cancelButton)
            .Reference("buttons", &TestPurchaseView::buttons)
            .Reference("processing", &TestPurchaseView::processing);
    return t;
}

TestPurchaseView* TestPurchaseView::Showing() {
    TestPurchaseView* v = Current().get();
    // An answered sheet no longer counts as showing, even if its object still exists.
    return v && !v->isDestroyed() && !v->mAnswered ? v : nullptr;
}

TestPurchaseView* TestPurchaseView::Open(const TableShop& row, TestStoreSettings settings,
                                         IPurchaseChannel::Done onDone) {
    (void)StaticType(); // the template names the class
    auto prefab = Prefab::Load("Prefabs/UI/View/TestPurchaseView");
    GameObject* root = prefab ? prefab->Instantiate() : nullptr;
    TestPurchaseView* view = root ? root->GetComponent<TestPurchaseView>() : nullptr;
    // On this path onDone is never called; the null return is the caller's only sign of failure.
    if (!view) {
        Log::Error("The test store template Prefabs/UI/View/TestPurchaseView is missing or has no "
                   "TestPurchaseView");
        if (root) GameObject::Destroy(root);
        return nullptr;
    }
    // A scene change while the payment is pending must not take the sheet away.
    GameObject::DontDestroyOnLoad(root);
    view->mGoods = row.id();
    view->mSettings = settings;
    view->mDone = std::move(onDone);
    if (view->icon) view->icon->SetSprite(row.image());
    if (view->nameText) view->nameText->SetText(LT::Get(row.nameID()));
    if (view->descriptionText) view->descriptionText->SetText(LT::Get(row.descriptionID()));
    if (view->priceText) view->priceText->SetText(LT::Get(row.priceID()));
    if (view->processing) view->processing->SetActive(false);
    Current() = view;
    return view;
}

void TestPurchaseView::Start() {
    if (buyButton) buyButton->onClick.AddListener([this] { OnClickBuy(); });
    if (cancelButton) cancelButton->onClick.AddListener([this] { OnClickCancel(); });
}

void TestPurchaseView::OnClickBuy() {
    if (mConfirmed || mAnswered) return;
    mConfirmed = true;
    // The countdown starts at the click; with a processing time of 0 the answer comes on the next
    // Update.
    mLeft = mSettings.processingTime;
    if (buttons) buttons->SetActive(false);
    if (processing) processing->SetActive(true);
}

void TestPurchaseView::OnClickCancel() {
    // Once confirmed the payment is under way: only the store's answer ends the sheet.
    if (mConfirmed || mAnswered) return;
    Answer(PurchaseResult::Outcome::Cancelled);
}

void TestPurchaseView::Update() {
    if (!mConfirmed || mAnswered) return;
    // Unscaled time keeps the payment moving while the game's time scale is 0.
    mLeft -= Time::unscaledDeltaTime();
    if (mLeft > 0) return;
    if (mSettings.fail)
        Answer(PurchaseResult::Outcome::Failed, "payment declined (test store's failing mode)");
    else
        Answer(PurchaseResult::Outcome::Success);
}

void TestPurchaseView::Answer(PurchaseResult::Outcome outcome, std::string error) {
    // Set before the object is destroyed, so OnDestroy does not send a second answer.
    mAnswered = true;
    IPurchaseChannel::Done done = std::move(mDone);
    mDone = nullptr;
    // Only a successful purchase carries a date; the other outcomes report 0.
    const int64_t date = outcome == PurchaseResult::Outcome::Success ? GameClock::NowTicks() : 0;
    const PurchaseResult result{outcome, mGoods, date, std::move(error)};
    GameObject::Destroy(gameObject());
    // Last, and from locals: the answer may start another purchase.
    if (done) done(result);
}

void TestPurchaseView::OnDestroy() {
    // A newer sheet may have taken the slot already, and its reference must stay.
    if (Current().get() == this) Current() = nullptr;
    // Torn down without an answer, for instance by outside code: the waiting caller still hears
    // Cancelled instead of nothing.
    if (!mAnswered && mDone) {
        mAnswered = true;
        IPurchaseChannel::Done done = std::move(mDone);
        mDone = nullptr;
        done({PurchaseResult::Outcome::Cancelled, mGoods, 0, {}});
    }
}

} // namespace tavrine
