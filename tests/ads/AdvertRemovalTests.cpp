// Earning advert removal (16384 drawer spins) takes every rewarded advert off offer, even with one
// loaded: nothing is shown, and every reward button says so.
#include "AdsFixture.h"

#include "ads/RewardReady.h"
#include "ads/RewardedAdsButtonSelfCheck.h"
#include "ads/WatchAd.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "data/records/GameLocalData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/ProxyManager.h"
#include "tables/LT.h"

#include <gtest/gtest.h>

namespace tavrine::test {
namespace {

// Starts each test with a rewarded advert loaded on the fake network, so a refusal cannot come
// from a missing advert. Toast texts are collected for checking.
class AdvertRemoval : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ProxyManager::Subscribe<DataProxy>();
        // The hook captures this fixture, so TearDown resets the services before the fixture goes
        // away.
        DataServices::showToast = [this](const std::string& t) { toasts.push_back(t); };
        MakeManager();
        fake->ready[AdFormat::Rewarded] = true;
    }
    void TearDown() override {
        DataServices::Reset();
        ProxyManager::Unsubscribe<DataProxy>();
        AdsFixture::TearDown();
    }
    int RewardedShows() const {
        int n = 0;
        for (const auto& s : fake->shows)
            n += s.first == AdFormat::Rewarded;
        return n;
    }
    // The Button goes on first, so it is already on the object when the component under test is
    // added.
    template <class T> static T* ButtonWith(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Button>();
        return go->AddComponent<T>();
    }
    std::vector<std::string> toasts;
};

TEST_F(AdvertRemoval, FromTheSpinGoalOnNoRewardedAdvertIsOfferedOrShown) {
    struct Case {
        int drawTime;
        // Tests both sides of the limit: with a goal of 16384, 16383 spins still offer adverts and
        // 16384 do not.
        bool offered;
    } cases[] = {{0, true}, {DataProxy::kDrawGoal - 1, true}, {DataProxy::kDrawGoal, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drawTime " << c.drawTime);
        D::I()->localData().drawTime = c.drawTime;
        toasts.clear();
        // The fake's list of shows grows over all the cases, so each case compares against its own
        // starting count.
        const int shown = RewardedShows();
        EXPECT_EQ(ads->RewardedAdsIsReady(), c.offered);

        int paid = 0;
        // The fake only records the show and never finishes the advert, which is why the paid
        // count is expected to stay 0.
        ads->ShowRewardAds(RewardType::GetCollection, [&] { ++paid; });
        EXPECT_EQ(RewardedShows() - shown, c.offered ? 1 : 0);

        // The reward buttons: clickable only while offered; a tap shows an advert or the toast.
        auto* watch = ButtonWith<WatchAd>("Free diamonds");
        auto* ready = ButtonWith<RewardReady>("Reward ready");
        auto* check = ButtonWith<RewardedAdsButtonSelfCheck>("Self check");
        // Lets the button components run for a while before their clickable state is read.
        RunFrames(90);
        EXPECT_EQ(ready->button->interactable, c.offered);
        EXPECT_EQ(check->_adButton->interactable, c.offered);
        watch->OnClick();
        // Counts the direct request above as well as this tap, hence 2.
        EXPECT_EQ(RewardedShows() - shown, c.offered ? 2 : 0);
        // One toast is expected although two requests were refused: the tap reports the failure,
        // the direct call does not.
        EXPECT_EQ(toasts, c.offered ? std::vector<std::string>{}
                                    : std::vector<std::string>{LT::Get("AD_PLAY_FAILED")});
        EXPECT_EQ(paid, 0);
        // The callback left pending refers to this case's local counter, so it must be dropped
        // before the next case.
        ads->rewardCallback = nullptr;
        BaseAdsManager::rewardType = RewardType::Null;
        for (Component* b : std::initializer_list<Component*>{watch, ready, check})
            GameObject::Destroy(b->gameObject());
        // Runs a frame so the destroyed buttons are gone before the next case creates its own.
        RunFrame();
    }
}

TEST_F(AdvertRemoval, TheLastSpinsTakeTheAdvertsAwayAtOnce) {
    // Two spins short of the goal, so adding five overshoots: 16382 + 5 would be 16387, but the
    // stored count is expected to stop at 16384.
    D::I()->localData().drawTime = DataProxy::kDrawGoal - 2;
    ASSERT_TRUE(ads->RewardedAdsIsReady());
    D::I()->AddEnergyDrawTime(5);
    // Reads the record back from the store rather than from memory, which shows that the spins
    // were saved as well as counted.
    EXPECT_EQ(GameLocalData::Load().drawTime, DataProxy::kDrawGoal);
    EXPECT_FALSE(ads->RewardedAdsIsReady());
    ads->ShowRewardAds(RewardType::GetFreeEnergyDraw, [] {});
    EXPECT_EQ(RewardedShows(), 0);
}

} // namespace
} // namespace tavrine::test
