// The virus book: its grid, the pictures, and the diamonds of the kill milestones.
#include "screens/home/HomeFixture.h"
#include "support/PaidAds.h"

#include "data/records/BookData.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Slider.h"
#include "entities/viruses/VirusBase.h"
#include "screens/daily/BookView.h"
#include "screens/daily/BookVirusItem.h"
#include "screens/daily/BookVirusView.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableVirus.h"
#include "ui/ButtonPro.h"
#include "ui/ContentGroup.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tavrine::test {
namespace {

// Drives the virus book through the data proxy and real table constants: kills are recorded, the
// book is opened, and its cards and pages are compared with what the record should give. The
// fixture collects toasts and the milestone lists, finds a card by virus id, and taps it to reach
// that virus's page. Kills come before the opening they should show in, because the tests read the
// list order and card states right after it. The advert manager is shared static state, so a test
// that installs one relies on teardown to clear it.
class BookScreens : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        DataServices::showToast = [this](const std::string& t) { toasts.push_back(t); };
        const TableConst& c = CT::table();
        kills = c.bookVirusCollectKillCount();
        diamonds = c.bookVirusCollectRewardDiamond();
        needAd = c.bookVirusCollectNeedPlayAD();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can index
        // kills[0] and kills[1] without checking again.
        ASSERT_GE(kills.size(), 3u);
    }
    void TearDown() override {
        // The pointer is static and outlives the test. Left set, it would give the next test an
        // advert manager, and the step that expects AD_PLAY_FAILED would no longer hold.
        BaseAdsManager::INSTANCE = nullptr;
        HomeFixture::TearDown();
    }
    void Kill(int id, int n) {
        for (int i = 0; i < n; ++i)
            d->BookAddCollectCount(id);
    }
    // Inactive cells are passed over, so an id left in a cell that is not on show cannot match.
    // Gives null when no active card has the id; several callers use the result directly, so they
    // must pass a virus the grid lists.
    BookVirusItem* ItemOf(BookView* book, int id) {
        for (GameObject* go : book->itemGroup->itemList)
            if (auto* it = go->GetComponent<BookVirusItem>(); it && go->activeSelf() && it->v.id == id)
                return it;
        return nullptr;
    }
    // Goes through the card's own tap, so the card sets up the page as it does in play, then looks
    // the page up by type. The check is an EXPECT with a plain return because ASSERT cannot be
    // used in a function that returns a value.
    BookVirusView* OpenPage(BookView* book, int id) {
        BookVirusItem* item = ItemOf(book, id);
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        item->OnTap();
        return static_cast<BookVirusView*>(UIManager::Find(BookVirusView::StaticType()));
    }

    // Parallel lists: entry i holds the kills, the diamonds and the advert flag of milestone i,
    // with a flag above 0 asking for an advert. The kill counts are running totals, not steps from
    // one milestone to the next.
    std::vector<int> kills, diamonds, needAd;
    std::vector<std::string> toasts;
};

TEST_F(BookScreens, EveryVirusPictureStaysInsideItsCardWindow) {
    auto* book = static_cast<BookView*>(UIManager::Open("BookView", UILayer::Common));
    ASSERT_NE(book, nullptr);
    Frames(0.5f);
    int checked = 0;
    for (GameObject* go : book->itemGroup->itemList) {
        auto* item = go->GetComponent<BookVirusItem>();
        if (!item || !go->activeSelf() || !item->mVirus) continue;
        SCOPED_TRACE(item->v.name());
        Vector2 room[4];
        // Corner 0 serves as the lower left and corner 2 as the upper right, which holds while the
        // window is not rotated. With half a unit of slack, a window from 100 to 300 accepts x
        // from 99.5 to 300.5.
        item->modelRoot->GetWorldCorners(room);
        std::vector<Image*> images;
        item->mVirus->gameObject()->GetComponentsInChildren(images);
        for (const Image* image : images) {
            Vector2 c[4];
            image->rectTransform().GetWorldCorners(c);
            for (const Vector2& p : c)
                EXPECT_TRUE(p.x >= room[0].x - 0.5f && p.x <= room[2].x + 0.5f && p.y >= room[0].y - 0.5f &&
                            p.y <= room[2].y + 0.5f)
                    << image->gameObject()->name() << " reaches out of the window";
        }
        ++checked;
    }
    // Cards without a picture are skipped above, so this count is what makes a missing picture
    // fail. Without it an empty grid would pass.
    EXPECT_EQ(checked,
              static_cast<int>(std::count_if(TableVirus::GetAll().begin(), TableVirus::GetAll().end(),
                                             [](const TableVirus& r) { return r.collectable() > 0; })));
}

TEST_F(BookScreens, GridListsCollectableVirusesMetOnesFirstWithTheirState) {
    std::vector<int> collectable;
    for (const TableVirus& row : TableVirus::GetAll())
        if (row.collectable() > 0) collectable.push_back(row.id());
    ASSERT_GE(collectable.size(), 4u);
    // The third and fourth collectable rows are picked so that both must jump over unmet ones: a
    // table order of A, B, C, D has to come out as C, D, A, B.
    const int met = collectable[2], ready = collectable[3];
    // One kill is enough to count as met, while kills[0] reaches the first milestone exactly. The
    // states below need kills[0] to be above 1, or both cards would be ready.
    Kill(met, 1);
    Kill(ready, kills[0]);

    auto* book = static_cast<BookView*>(UIManager::Open("BookView", UILayer::Common));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->mVirus.size(), collectable.size());
    // The met viruses lead in table order; the rest keep theirs.
    std::vector<int> order;
    for (const VirusData& v : book->mVirus)
        order.push_back(v.id);
    std::vector<int> expected{met, ready};
    for (int id : collectable)
        if (id != met && id != ready) expected.push_back(id);
    EXPECT_EQ(order, expected);

    EXPECT_EQ(ItemOf(book, collectable[0])->state(), BookVirusItem::Locked);
    EXPECT_EQ(ItemOf(book, met)->state(), BookVirusItem::Unlocked);
    EXPECT_EQ(ItemOf(book, ready)->state(), BookVirusItem::RewardReady);
    EXPECT_EQ(ItemOf(book, ready)->radioState->index(), 2);
    // The bar is the kills divided by the first milestone, so a milestone of 10 would give 0.1
    // after one kill.
    EXPECT_NEAR(ItemOf(book, met)->fill->value(), 1.0f / kills[0], 1e-4);
    EXPECT_FLOAT_EQ(ItemOf(book, ready)->fill->value(), 1);

    // Every picture stands still: no collider, no virus behaviour, no hit-point label.
    BookVirusItem* item = ItemOf(book, met);
    ASSERT_NE(item->mVirus, nullptr) << "the battle templates give every virus a picture";
    EXPECT_FALSE(item->mVirus->enabled());
    if (auto* c = item->mVirus->GetComponent<Collider2D>()) {
        EXPECT_FALSE(c->enabled());
    }
    EXPECT_TRUE(item->mVirus->hpText == nullptr || item->mVirus->hpText->text.empty());
    const Vector2 at = item->mVirus->rectTransform().anchoredPosition;
    Frames(0.5f);
    EXPECT_EQ(item->mVirus->rectTransform().anchoredPosition.x, at.x);
    EXPECT_EQ(item->mVirus->rectTransform().anchoredPosition.y, at.y);

    // Reopened: a virus met since then moves up; a cell that shows the same virus keeps its picture.
    auto* kept = book->itemGroup->itemList[3]->GetComponent<BookVirusItem>();
    const int keptId = kept->v.id;
    VirusBase* picture = kept->mVirus;
    book->OnClickClose();
    Frames(0.5f);
    EXPECT_FALSE(book->gameObject()->activeInHierarchy());
    Kill(collectable[0], 1);
    // The result is not needed: the checks go on through the old pointer, which relies on the
    // closed view being reused rather than built again.
    UIManager::Open("BookView", UILayer::Common);
    EXPECT_TRUE(book->gameObject()->GetChild(0)->activeInHierarchy()) << "faded back in";
    EXPECT_EQ(book->mVirus[0].id, collectable[0]);
    EXPECT_EQ(ItemOf(book, met)->state(), BookVirusItem::Unlocked);
    EXPECT_EQ(kept->v.id, keptId);
    EXPECT_EQ(kept->mVirus, picture);
}

TEST_F(BookScreens, MilestoneRewardsPayTheirDiamondsUpToTheLastOne) {
    const int id = TableVirus::GetAll().front().id();
    // Two kills past the milestone leave a remainder that must carry over to the next one.
    Kill(id, kills[0] + 2);
    auto* book = static_cast<BookView*>(UIManager::Open("BookView", UILayer::Common));
    // Read before the tap, since the tap hands the colour to the page through the static
    // ColorIndex.
    const int colour = ItemOf(book, id)->mColorIndex;
    BookVirusView* page = OpenPage(book, id);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->v.id, id);
    EXPECT_EQ(BookVirusView::ColorIndex, colour) << "the page shows the book's colour";
    // The count is not capped at the target: with a first milestone of 10 this reads 12/10.
    EXPECT_EQ(page->fillText->text, std::to_string(kills[0] + 2) + "/" + std::to_string(kills[0]));
    EXPECT_EQ(page->diamondCount->text, "x" + std::to_string(diamonds[0]));
    EXPECT_FALSE(page->receiveBtn->isGrey());
    EXPECT_EQ(page->adReceiveRadio->index(), needAd[0] > 0 ? 1 : 0);

    const float held = d->diamond();
    // Claiming takes the paid milestone off both numbers. With totals of 10 and 30, 12 kills turn
    // from 12/10 into 2/20.
    page->OnClickReceive();
    // Needs a first milestone without an advert. With no advert manager installed, one that asked
    // for an advert would pay nothing here.
    EXPECT_FLOAT_EQ(d->diamond(), held + diamonds[0]);
    // Redrawn for the next milestone, and the book cell behind it too.
    EXPECT_EQ(page->fillText->text, "2/" + std::to_string(kills[1] - kills[0]));
    EXPECT_TRUE(page->receiveBtn->isGrey());
    EXPECT_EQ(page->receiveBtn->targetText->text, LT::Get("RECEIVE"));
    EXPECT_EQ(ItemOf(book, id)->state(), BookVirusItem::Unlocked);
    page->OnClickReceive();
    EXPECT_EQ(toasts.back(), LT::Get("VIRUS_COLLECT_NOT_ENOUGH"));
    EXPECT_FLOAT_EQ(d->diamond(), held + diamonds[0]);

    // At the end of the milestones: a full bar, no count, a grey finished button that only tells.
    d->bookData().collectIndex[id] = static_cast<int>(std::min(kills.size(), diamonds.size()));
    // The index just written is one past the last milestone that has both a kill count and a
    // reward, so the shorter list sets the end. The kill goes beyond it and must not open anything
    // new.
    Kill(id, 1);
    page->RefreshUI();
    EXPECT_FLOAT_EQ(page->fill->value(), 1);
    EXPECT_EQ(page->fillText->text, "");
    EXPECT_TRUE(page->receiveBtn->isGrey());
    EXPECT_EQ(page->receiveBtn->targetText->text, LT::Get("COLLECT_FINISH"));
    const float before = d->diamond();
    page->OnClickReceive();
    EXPECT_EQ(toasts.back(), LT::Get("COLLECT_FINISH"));
    EXPECT_FLOAT_EQ(d->diamond(), before);
}

TEST_F(BookScreens, AMilestoneThatAsksForAnAdvertPaysOnlyWhenItIsWatched) {
    int index = -1;
    for (size_t i = 0; i < needAd.size() && i < kills.size(); ++i)
        if (needAd[i] > 0) {
            index = static_cast<int>(i);
            break;
        }
    // With no such milestone the index stays -1, and the casts to size_t below would turn that
    // into a huge subscript.
    ASSERT_GE(index, 0) << "the constants have a milestone behind an advert";
    const int id = TableVirus::GetAll().front().id();
    // Starting the record at this milestone saves claiming the earlier ones. As the kill counts
    // are totals, kills[index] kills from zero make it ready.
    d->bookData().collectIndex[id] = index;
    Kill(id, kills[static_cast<size_t>(index)]);
    auto* book = static_cast<BookView*>(UIManager::Open("BookView", UILayer::Common));
    BookVirusView* page = OpenPage(book, id);
    EXPECT_EQ(page->adReceiveRadio->index(), 1);

    const float held = d->diamond();
    page->OnClickReceive(); // no advert in this build
    EXPECT_EQ(toasts.back(), LT::Get("AD_PLAY_FAILED"));
    EXPECT_FLOAT_EQ(d->diamond(), held);

    PaidAds* ads = PaidAds::Install();
    page->OnClickReceive();
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::GetCollection);
    // Showing the advert pays nothing yet; the diamonds come with the separate Pay step.
    EXPECT_FLOAT_EQ(d->diamond(), held);
    // Pay delivers the reward and hands back a callable that delivers the same one again, to
    // imitate a repeated callback.
    auto late = ads->Pay();
    EXPECT_FLOAT_EQ(d->diamond(), held + diamonds[static_cast<size_t>(index)]);
    late();
    EXPECT_FLOAT_EQ(d->diamond(), held + diamonds[static_cast<size_t>(index)]) << "one advert, one milestone";

    // Players without adverts collect such a milestone straight away.
    d->localData().noAd = true;
    // Putting the index back makes the same milestone claimable a second time, now without an
    // advert.
    d->bookData().collectIndex[id] = index;
    page->RefreshUI();
    EXPECT_EQ(page->adReceiveRadio->index(), 0);
    page->OnClickReceive();
    // Still the one advert from before, so the second payment came without showing another. The
    // total is therefore twice the reward above the starting balance.
    EXPECT_EQ(ads->shown, 1);
    EXPECT_FLOAT_EQ(d->diamond(), held + 2 * diamonds[static_cast<size_t>(index)]);
}

} // namespace
} // namespace tavrine::test
