/*
 * Loads the view templates from the source tree one by one, then runs the splash, loading and
 * startup bars over time. Each test makes its own UI scene and steps it with fixed frame lengths,
 * so the expected fill values can be worked out by hand. Progress, messages and the completion
 * callback are static, which is why the tests set or clear them around a run.
 */
#include "UiScene.h"

#include "ads/AdsInfoSetting.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/ui/Slider.h"
#include "screens/LoadingProgress.h"
#include "screens/LoadingView.h"
#include "screens/SplashView.h"
#include "services/SplashProgress.h"
#include "ui/ViewBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tavrine;

namespace {
// Keeps warnings as well as errors, so a template that only warns fails too.
struct ErrorLog {
    std::vector<std::string> errors;
    ErrorLog() {
        Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l != LogLevel::Info) errors.emplace_back(m);
        });
    }
    ~ErrorLog() { Log::SetSink({}); }
};
} // namespace

// Every template under content/views loads, builds, draws, and carries its view at the root.
TEST(ViewTemplates, EveryTemplateLoadsBuildsAndDrawsCleanly) {
    test::UiScene scene(540, 1170);
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TAVRINE_SOURCE_DIR) + "/content/views")) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        const std::string name = entry.path().stem().string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Made anew for each template and before parsing, so messages from loading, building and
        // drawing are all put down to the right file.
        ErrorLog log;
        auto prefab = Prefab::FromText(text.str(), name);
        ASSERT_NE(prefab, nullptr) << name;
        GameObject* root = prefab->Instantiate(scene.common);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->name(), name);
        // The file name doubles as the type name. Scene pieces with no view type of that name skip
        // the two view checks.
        const TypeInfo* type = TypeRegistry::Resolve(name);
        const bool isView = type && type->IsSubclassOf(ViewBase::StaticType());
        if (isView) {
            EXPECT_NE(root->GetComponent(*type), nullptr) << name << " carries its view at the root";
        }
        scene.Frame();
        // Views are whole screens or panels; scene pieces (the backdrop, the touch area) may draw little.
        if (isView) {
            EXPECT_GT(UIRenderer::lastDrawCount(), 3) << name;
        }
        EXPECT_TRUE(log.errors.empty()) << name << ": " << (log.errors.empty() ? "" : log.errors.front());
        GameObject::Destroy(root);
        // Runs a frame so the destroy takes effect before the next template is built into the same
        // layer.
        scene.Frame();
    }
    // Keeps the test from passing on an empty folder.
    EXPECT_GE(count, 4);
}

TEST(ViewTemplates, TheSplashBarEasesTowardTheLoadingProgressAndFinishesAfterHalfASecond) {
    test::UiScene scene(540, 1170);
    // A leftover value, to show that opening the view clears it.
    SplashProgress::progress = 0.9f;
    auto* view = UIManager::Open<SplashView>(UILayer::Top);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(SplashProgress::progress, 0) << "opening starts from nothing";
    EXPECT_FALSE(SplashView::finish);
    ASSERT_NE(view->fill, nullptr);
    ASSERT_NE(view->desc, nullptr);
    SplashView::SetProgress(0.5f);
    SplashView::SetMessage("Loading tables");
    scene.Frame(1.0 / 60);
    EXPECT_EQ(view->desc->text, "Loading tables");
    EXPECT_NEAR(view->fill->value(), 0.5f * 0.25f, 1e-3f); // a quarter of the way in one frame at 60 fps
    for (int i = 0; i < 20; ++i)
        scene.Frame(1.0 / 60);
    // 21 frames are 0.35 s, short of the half second. The gap shrinks to three quarters each
    // frame, so after 21 frames only about 0.001 of the 0.5 is left.
    EXPECT_FALSE(SplashView::finish);
    EXPECT_NEAR(view->fill->value(), 0.5f, 0.01f);
    for (int i = 0; i < 20; ++i)
        scene.Frame(1.0 / 60);
    // 41 frames are about 0.68 s. The progress still stands at 0.5, so it is elapsed time that
    // sets finish, not a full bar.
    EXPECT_TRUE(SplashView::finish);
}

TEST(ViewTemplates, TheLoadingViewShowsItsOwnProgress) {
    test::UiScene scene(540, 1170);
    auto* view = UIManager::Open<LoadingView>(UILayer::Top);
    ASSERT_NE(view, nullptr);
    LoadingView::SetProgress(1);
    LoadingView::SetMessage("Almost there");
    for (int i = 0; i < 30; ++i)
        scene.Frame(1.0 / 60);
    EXPECT_NEAR(view->fill->value(), 1, 0.01f);
    EXPECT_EQ(view->desc->text, "Almost there");
}

TEST(ViewTemplates, TheStartupBarFillsOverTheProtectionTime) {
    test::UiScene scene(540, 1170);
    GameObject* bar = LoadingProgress::CreateInScene();
    ASSERT_NE(bar, nullptr);
    auto* lp = bar->GetComponent<LoadingProgress>();
    ASSERT_NE(lp, nullptr);
    int completed = 0;
    LoadingProgress::onComplete = [&] { ++completed; };
    const float need = NuboAdsBase::Setting().appOpenAdsProtectionCd;
    // Frames of 0.05 s that cover half the time; a setting of 5 s would give 50.
    const int half = static_cast<int>(std::lround(need / 2 / 0.05));
    for (int i = 0; i < half + 1; ++i)
        scene.Frame(0.05);
    EXPECT_NEAR(lp->fill->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(lp->num->text.rfind("Loading ", 0), 0u);
    // Rounding in the summed frame times can leave the shown percentage just under the half, so
    // both texts pass.
    EXPECT_TRUE(lp->num->text == "Loading 50%" || lp->num->text == "Loading 49%") << lp->num->text;
    for (int i = 0; i < half + 2; ++i)
        scene.Frame(0.05);
    EXPECT_TRUE(lp->isNext);
    EXPECT_EQ(lp->num->text, "Loading 100%");
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(completed, 1);
    // The callback is static and refers to a local counter, so it is cleared before the counter
    // goes out of scope.
    LoadingProgress::onComplete = nullptr;
}
