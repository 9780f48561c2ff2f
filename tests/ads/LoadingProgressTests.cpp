// The start-up loading bar and the consent question.
#include "AdsFixture.h"

#include "ads/AdsInfoSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/store/PlayerPrefs.h"
#include "screens/LoadingProgress.h"

#include <gtest/gtest.h>

namespace tavrine::test {
namespace {

class Loading : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        (void)LoadingProgress::StaticType(); // the template names it
    }
};

TEST_F(Loading, BarFillsOverTheProtectionTimeThenClosesTheWindowAndShowsTheBanner) {
    AdsInfoSetting s;
    s.needAppOpenAdsProtection = true;
    NuboAdsBase::Override(s);
    MakeManager();
    GameObject* bar = LoadingProgress::CreateInScene();
    ASSERT_NE(bar, nullptr);
    auto* progress = bar->GetComponent<LoadingProgress>();
    Frames(2.5f + 2.0f / 60); // the bar counts from its first frame, and the sum of steps runs a hair short
    EXPECT_EQ(progress->num->text, "Loading 50%");
    EXPECT_NEAR(progress->fill->fillAmount, 0.5f, 0.01f);
    EXPECT_TRUE(ads->canOpenAd);
    Frames(2.6f);
    EXPECT_TRUE(progress->isNext);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(ads->canOpenAd);
    EXPECT_TRUE(fake->bannerShown);
    EXPECT_EQ(PlayerPrefs::Default().GetInt("Consent", 0), 0); // nothing asked without preinstalled
}

TEST_F(Loading, PreinstalledBuildsAskForConsentOnceAndTheAnswerIsKept) {
    AdsInfoSetting s;
    s.preinstalled = true;
    NuboAdsBase::Override(s);
    GameObject* bar = LoadingProgress::CreateInScene();
    ASSERT_NE(bar, nullptr);
    auto* progress = bar->GetComponent<LoadingProgress>();
    RunFrame();
    ASSERT_NE(progress->splashScreen, nullptr);
    ASSERT_NE(progress->privacy, nullptr);
    EXPECT_TRUE(progress->splashScreen->activeSelf());
    Frames(2.2f);
    EXPECT_FALSE(progress->splashScreen->activeSelf());
    EXPECT_TRUE(progress->privacy->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f); // the game waits for the answer
    progress->Nothanks();
    EXPECT_EQ(PlayerPrefs::Default().GetInt("Consent", 0), 2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(progress->privacy->activeSelf());

    // The next launch does not ask again, and the network hears the refusal.
    ResetWorld();
    SceneManager::LoadScene(91);
    bar = LoadingProgress::CreateInScene();
    progress = bar->GetComponent<LoadingProgress>();
    Frames(2.5f);
    EXPECT_FALSE(progress->privacy->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    MakeManager();
    EXPECT_FALSE(fake->consent);
}

} // namespace
} // namespace tavrine::test
