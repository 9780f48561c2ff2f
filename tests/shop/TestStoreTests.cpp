// The built-in test store: its confirmation sheet, answered by a finger, and the game's purchase
// flow behind it (success, cancel, the failure toast).
#include "screens/dialogs/DialogFixture.h"

#include "app/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"
#include "screens/ScreenBot.h"
#include "screens/dialogs/VipView.h"
#include "screens/home/ChoiceView.h"
#include "screens/home/NavigationView.h"
#include "shop/TestPurchaseView.h"
#include "shop/TestStore.h"
#include "tables/LT.h"
#include "ui/RadioBase.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tavrine::test {
namespace {

// Puts the test store behind the real VIP page and drives both with pointer events, so a test
// covers the way from the tap to the granted subscription.
class TestStoreFlow : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The data path is the test's own folder, the same one StoreFile writes to, so each test
        // decides what the store reads.
        Platform::SetDataPath(dir.path);
        d->SetPurchaseChannel(std::make_unique<TestStore>());
        // As the player meets it: the VIP page over the main screen's bar, which shows the toasts.
        UIManager::Open<NavigationView>(UILayer::Top);
        vip = OpenTop<VipView>();
        ASSERT_NE(vip, nullptr);
        Frames(0.5f);
    }
    void TearDown() override {
        // A test may end with a sheet still open; it is destroyed before the base fixture tears
        // down the rest.
        if (TestPurchaseView* sheet = TestPurchaseView::Showing()) GameObject::Destroy(sheet->gameObject());
        DialogFixture::TearDown();
    }
    // A finger down and up where the button is drawn: it reaches the button only when nothing covers it.
    void Press(const Button* b) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(b, nullptr);
        const Vector2 at = UISpace::WorldToScreen(b->rectTransform().position());
        EventSystem::PointerDown(11, at);
        // Down and up fall in different frames, as with a real finger; the time after the release
        // lets the click take effect.
        RunFrame(1.0 / 60);
        EventSystem::PointerUp(11, at);
        Frames(0.1f);
    }
    Button* BecomeVip() const { return vip->radioBtn->gameObject()->Find("Buy")->GetComponent<Button>(); }
    // Null means no file, and removing one that is already absent is no error. The temporary
    // stream closes at the end of its statement, so the text is on disk before the store reads it.
    void StoreFile(const char* json) {
        const auto file = dir.path / "test_store.json";
        if (json)
            std::ofstream(file) << json;
        else
            std::filesystem::remove(file);
    }

    VipView* vip = nullptr;
};

TEST_F(TestStoreFlow, TheSheetSellsOnlyWhatTheFingerConfirms) {
    const std::string failed = LT::Get("PURCHASE_FAILED");
    // The row that grants VIP must come last: the subscription stays, and each round expects no
    // VIP before its sheet is answered.
    const struct {
        const char* file; // test_store.json, or none
        bool buy;         // Buy, else Cancel
        bool vip;
        bool failureToast;
    } cases[] = {
        {nullptr, false, false, false},
        {R"({"fail": true, "processingTime": 0.3})", true, false, true},
        {R"({"processingTime": 0.3})", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        StoreFile(c.file);
        // Without this, the failure toast of the second round could still be found in the third.
        ToastView::ResetQueue();
        Press(BecomeVip());
        TestPurchaseView* sheet = TestPurchaseView::Showing();
        ASSERT_NE(sheet, nullptr) << "the tap opens the store's sheet";
        EXPECT_EQ(sheet->shopGoodsID(), VipView::kVipShopRow);
        EXPECT_EQ(sheet->nameText->text, LT::Get("SHOP_VIP"));
        EXPECT_EQ(sheet->priceText->text, LT::Get("PRICE_4_99"));
        EXPECT_FALSE(d->IsVip()) << "nothing is granted by the tap itself";

        Press(BecomeVip()); // the page behind is covered: no second purchase starts
        EXPECT_EQ(TestPurchaseView::Showing(), sheet);

        Press(c.buy ? sheet->buyButton : sheet->cancelButton);
        if (c.buy) {
            // Press runs about 0.12 s (one frame plus 0.1 s), less than the 0.3 s of processing,
            // so the sheet must still be up. The late press on Cancel brings it to about 0.23 s,
            // and the 0.5 s after that covers the answer.
            ASSERT_EQ(TestPurchaseView::Showing(), sheet) << "the store is still answering";
            EXPECT_FALSE(sheet->buttons->activeSelf());
            Press(sheet->cancelButton); // too late to cancel a confirmed payment
            Frames(0.5f);
        }
        EXPECT_EQ(TestPurchaseView::Showing(), nullptr);
        EXPECT_EQ(d->IsVip(), c.vip);
        // A plain cancel must stay silent, so the toast is checked in each round and not just
        // after a failure.
        const auto toasts = Toasts();
        EXPECT_EQ(std::find(toasts.begin(), toasts.end(), failed) != toasts.end(), c.failureToast);
    }
    EXPECT_EQ(vip->radioBtn->index(), 1) << "the page shows the bought subscription";
}

// Destroying the object goes round both buttons. The purchase must still end as cancelled, or the
// store would stay busy and refuse the next one.
TEST_F(TestStoreFlow, ASheetThatGoesAwayUnansweredIsACancel) {
    Press(BecomeVip());
    TestPurchaseView* sheet = TestPurchaseView::Showing();
    ASSERT_NE(sheet, nullptr);
    LogCapture log;
    GameObject::Destroy(sheet->gameObject());
    // Destroyed objects are processed at the end of a frame, so the cancel is logged only after
    // this one.
    RunFrame(1.0 / 60);
    EXPECT_TRUE(log.Has(LogLevel::Info, "cancelled"));
    EXPECT_FALSE(d->IsVip());
    Press(BecomeVip());
    EXPECT_NE(TestPurchaseView::Showing(), nullptr) << "the store takes the next purchase";
}

TEST_F(TestStoreFlow, BackCancelsTheSheetAndAsksNothingElse) {
    GameManager::Instance(); // answers the Back key
    Press(BecomeVip());
    ASSERT_NE(TestPurchaseView::Showing(), nullptr);
    Platform::SimulateBackKey();
    RunFrame(1.0 / 60);
    Platform::PollEvents();
    // A second frame after the poll gives a late effect of the key, such as the quit question,
    // time to appear before the checks.
    RunFrame(1.0 / 60);
    EXPECT_EQ(TestPurchaseView::Showing(), nullptr);
    EXPECT_FALSE(d->IsVip());
    // The quit dialog may be absent or present but closed; only an open one fails the test.
    ViewBase* quit = UIManager::Find(ChoiceView::StaticType());
    EXPECT_FALSE(quit && IsOpen(quit)) << "Back left the sheet; it did not ask to quit";
    EXPECT_TRUE(IsOpen(vip)) << "the page it came from stays";
}

TEST_F(TestStoreFlow, TheDemoPlayerCancelsTheSheet) {
    Press(BecomeVip());
    ASSERT_NE(TestPurchaseView::Showing(), nullptr);
    // The bot is installed once the sheet is up, so it can't have taken part in opening it.
    ScreenBot::Install();
    Frames(2);
    EXPECT_EQ(TestPurchaseView::Showing(), nullptr);
    EXPECT_FALSE(d->IsVip()) << "autoplay spends no money";
    EXPECT_TRUE(Toasts().empty());
}

// One value has the wrong type and the other is out of range. Each falls back on its own and logs
// an error naming its key. Comparing with a default-constructed settings object keeps the test
// right if the defaults change.
TEST_F(TestStoreFlow, BadStoreFileValuesKeepTheirDefaults) {
    LogCapture log;
    StoreFile(R"({"fail": "yes", "processingTime": -1})");
    const TestStoreSettings s = TestStoreSettings::Load();
    EXPECT_EQ(s.fail, TestStoreSettings{}.fail);
    EXPECT_FLOAT_EQ(s.processingTime, TestStoreSettings{}.processingTime);
    EXPECT_TRUE(log.Has(LogLevel::Error, "fail"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "processingTime"));
    // Here the whole file is unreadable, so no single key can be named in the error.
    StoreFile("not json");
    EXPECT_FALSE(TestStoreSettings::Load().fail);
    EXPECT_TRUE(log.Has(LogLevel::Error, "not a JSON object"));
}

} // namespace
} // namespace tavrine::test
