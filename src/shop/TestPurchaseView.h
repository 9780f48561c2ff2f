#pragma once

#include "data/proxy/DataServices.h"
#include "engine/core/Component.h"
#include "shop/TestStore.h"

namespace tavrine {

class Button;
class GameObject;
class Image;
class TableShop;
class Text;

// The test store's confirmation sheet: drawn over every view and kept across scene loads, it shows
// the goods with their name, description and price, says plainly that this is a test purchase,
// and offers Buy and Cancel. After Buy the store takes its processing time (real time: the game's
// clock may stand still) and answers with success or, in the failing mode, a failure. The sheet
// answers exactly once; one that goes away unanswered counts as cancelled.
class TestPurchaseView : public Component {
    TAVRINE_TYPE(TestPurchaseView)

public:
    Image* icon = nullptr;
    Text* nameText = nullptr;
    Text* descriptionText = nullptr;
    Text* priceText = nullptr;
    Button* buyButton = nullptr;
    Button* cancelButton = nullptr;
    GameObject* buttons = nullptr;    // Buy and Cancel, hidden once the purchase is confirmed
    GameObject* processing = nullptr; // shown while the store answers

    // Shows one from its template ("Prefabs/UI/View/TestPurchaseView"); none (logged) when it is missing.
    static TestPurchaseView* Open(const TableShop& row, TestStoreSettings settings,
                                  IPurchaseChannel::Done onDone);
    // The sheet on screen, if any.
    static TestPurchaseView* Showing();

    int32_t shopGoodsID() const { return mGoods; }
    bool confirmed() const { return mConfirmed; }
    void OnClickBuy();
    void OnClickCancel();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Answer(PurchaseResult::Outcome outcome, std::string error = {});
    int32_t mGoods = 0;
    TestStoreSettings mSettings;
    IPurchaseChannel::Done mDone;
    float mLeft = 0;
    bool mConfirmed = false, mAnswered = false;
};

} // namespace tavrine
