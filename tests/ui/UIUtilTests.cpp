/*
 * Checks the helpers that turn screen pixels into virtual UI units, and those that shorten
 * amounts, look up sprites and change images. The fixture gives each test an empty world and an
 * empty scene, and each test adds the root or images it needs. Screen size, reference resolution,
 * log sink and what UIUtil remembers are static state shared by all tests. They therefore have to
 * be set or reset before a test reads them, and UIUtil has to be reset again after its root gains
 * a scaler.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"
#include "support/FrameDriver.h"
#include "ui/GameExtension.h"
#include "ui/UIUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavrine;

namespace {

// Collects error messages for as long as it lives. The sink holds this pointer, so the object must
// stay where it was built; the destructor takes the sink out again.
struct ErrorLog {
    std::vector<std::string> errors;
    ErrorLog() {
        Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~ErrorLog() { Log::SetSink({}); }
};

class UIUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        test::ResetWorld();
        UIUtil::Reset();
        SceneManager::RegisterScene(92, "UIUtilTest", [](Scene&) {});
        SceneManager::LoadScene(92);
    }
    void TearDown() override {
        test::ResetWorld();
        UIUtil::Reset();
        // The scaler test changes this static value, so the default is put back for the next test.
        UISpace::SetReferenceResolution({1080, 1920});
    }
    static GameObject* MakeRoot() {
        GameObject* root = GameObject::Create("UIRoot");
        // Anchors at both corners with a zero size delta make the root fill its parent's whole
        // rectangle.
        root->rectTransform().anchorMin = {0, 0};
        root->rectTransform().anchorMax = {1, 1};
        root->rectTransform().sizeDelta = {0, 0};
        return root;
    }
};

} // namespace

TEST_F(UIUtilTest, VirtualSizeKeepsTheWidthOnTallScreensAndGrowsItOnWideOnes) {
    MakeRoot();
    struct Case {
        int w, h;
        float vw, vh;
    } cases[] = {{1080, 2400, 1080, 2400},
                 {1200, 1600, 1440, 1920},
                 {540, 960, 1080, 1920},
                 {720, 1600, 1080, 2400},
                 {1920, 1080, 3413.33f, 1920}};
    // The smaller of w / 1080 and h / 1920 is the scale. For 1200x1600 these are 1.111 and 0.833,
    // so the virtual size is 1200 / 0.833 = 1440 by 1920. For 1080x2400 the width decides with
    // scale 1 and the height stays 2400.
    for (const Case& c : cases) {
        UISpace::SetScreenSize(c.w, c.h);
        EXPECT_NEAR(UIUtil::width(), c.vw, 0.05f) << c.w << "x" << c.h;
        EXPECT_NEAR(UIUtil::height(), c.vh, 0.05f) << c.w << "x" << c.h;
        // The root rectangle every transform lays out in follows the same size, centred.
        EXPECT_NEAR(RectTransform::screenRect().width, c.vw, 0.05f);
        EXPECT_NEAR(RectTransform::screenRect().x, -c.vw / 2, 0.05f);
    }
    UISpace::SetScreenSize(1200, 1600);
    EXPECT_EQ(UIUtil::center(), Vector2(720, 960));
    // 600 pixels / 0.8333 = 720 units.
    EXPECT_FLOAT_EQ(UIUtil::FormatToVirtual(600.0f), 720);
    // y counts up from the bottom, so these points hang 55 or 60 units below the top edge.
    EXPECT_EQ(UIUtil::COIN_POS(), Vector2(63, 1920 - 55));
    EXPECT_EQ(UIUtil::ENERGY_POS(), Vector2(366, 1920 - 60));
    EXPECT_EQ(UIUtil::DIAMOND_POS(), Vector2(684, 1920 - 60));
}

TEST_F(UIUtilTest, WithoutAUIRootTheReferenceSizeHoldsAndTheErrorIsLoggedOnce) {
    ErrorLog log;
    UISpace::SetScreenSize(1080, 2400);
    EXPECT_EQ(UIUtil::uiRoot(), nullptr);
    EXPECT_FLOAT_EQ(UIUtil::defaultWidth(), 1080);
    EXPECT_FLOAT_EQ(UIUtil::defaultHeight(), 1920);
    EXPECT_EQ(UIUtil::UIWorldToUIPos({10, 10}), Vector2(0, 0));
    // Needs the root once more, to show that a repeated miss adds no second message.
    UIUtil::width();
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Can't find UI Root."}));
}

TEST_F(UIUtilTest, AScalerOnTheRootSetsTheReferenceAndWorldPositionsMapToUIPositions) {
    GameObject* root = MakeRoot();
    root->AddComponent<CanvasScaler>()->referenceResolution = {720, 1280};
    // Drops what UIUtil remembers, so the new scaler's resolution is picked up.
    UIUtil::Reset();
    UISpace::SetScreenSize(1080, 2400);
    EXPECT_FLOAT_EQ(UIUtil::defaultWidth(), 720);
    EXPECT_FLOAT_EQ(UIUtil::width(), 720);
    // The scale is 1080 / 720 = 1.5, and 2400 / 1.5 = 1600.
    EXPECT_FLOAT_EQ(UIUtil::height(), 1600);
    // World positions count from the centre and UI positions from the bottom-left corner, so half
    // the virtual size is added.
    EXPECT_EQ(UIUtil::UIWorldToUIPos({0, 0}), Vector2(360, 800));
    GameObject* g = GameObject::Create("Thing", root);
    g->rectTransform().anchoredPosition = {100, -50};
    EXPECT_EQ(UIUtil::GetUIPos(g->rectTransform()), Vector2(460, 750));
    EXPECT_EQ(GameExtension::GetUIPos(g->rectTransform()), Vector2(460, 750));
}

TEST_F(UIUtilTest, KMBShortensAmounts) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0, "0"},          {1e-9f, "0"},        {12.1f, "13"},     {999.2f, "1000"}, {1000, "1K"},
        {1050, "1K"},      {1999, "1.9K"},      {1300, "1.3K"},    {1700, "1.7K"},   {999999, "999.9K"},
        {2500000, "2.5M"}, {3.2e9f, "3.2B"},    {1e12f, "1T"},     {2e12f, "2T"},    {4.5e15f, "4.5P"},
        {7e18f, "7E"},     {1.1e21f, "1.1Z"},   {9.9e24f, "9.9Y"}, {1e27f, "!KMB"},  {3e38f, "!KMB"},
        {-5.5f, "-5"},     {999.9999f, "1000"},
    };
    // Amounts below 1000 round up (12.1 gives 13, -5.5 gives -5), though a tiny 1e-9 still reads
    // 0. From 1000 on they are cut, not rounded, to one decimal, and a zero decimal is dropped:
    // 1999 gives 1.9K, 1050 gives 1K. From 1e27 on there is no suffix left.
    for (const Case& c : cases)
        EXPECT_EQ(GameExtension::KMB(c.value), c.text) << c.value;
    EXPECT_EQ(GameExtension::KMB(std::numeric_limits<float>::quiet_NaN()), "!KMB");
    EXPECT_EQ(GameExtension::KMB(std::numeric_limits<float>::infinity()), "!KMB");
    EXPECT_EQ(GameExtension::KMB(-std::numeric_limits<float>::infinity()), "!KMB");
}

TEST_F(UIUtilTest, SpritesAreFoundByNameAndCloneSuffixesAreDropped) {
    EXPECT_EQ(UIUtil::SpriteKey("coin(Clone)"), "coin");
    EXPECT_EQ(UIUtil::SpriteKey("coin"), "coin");
    // Dropping the suffix here would leave an empty name, so it stays.
    EXPECT_EQ(UIUtil::SpriteKey("(Clone)"), "(Clone)");
    const Sprite* s = UIUtil::GetSprite("btn_green");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "btn_green");
    EXPECT_TRUE(s->hasBorder());
    EXPECT_EQ(UIUtil::GetSprite("no_such_sprite"), nullptr);

    GameObject* g = GameObject::Create("Icon");
    auto* image = g->AddComponent<Image>();
    GameExtension::SetSprite(image, "icon_coin");
    EXPECT_EQ(image->sprite(), UIUtil::GetSprite("icon_coin"));
    GameExtension::SetSprite(image, "nothing");
    // An unknown name clears the image and doesn't leave the old sprite showing.
    EXPECT_EQ(image->sprite(), nullptr);
    GameExtension::SetSprite(nullptr, "icon_coin"); // ignored
}

TEST_F(UIUtilTest, GreyAlphaAndCoolDownHelpers) {
    GameObject* g = GameObject::Create("Icon");
    auto* image = g->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    GameExtension::SetGrey(image, true);
    EXPECT_TRUE(image->grey());
    EXPECT_EQ(image->material().name, "Materials/UIGrey");
    GameExtension::SetGrey(image, false);
    EXPECT_FALSE(image->grey());
    GameExtension::SetGrey(nullptr, true);
    GameExtension::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.25f));

    test::RunFrame(0.1);
    // The cooldown falls by frame time times rate: 1.0 - 0.1 * 2 = 0.8. Below, 0.1 - 0.5 would be
    // negative and stops at 0.
    EXPECT_NEAR(GameExtension::UpdateCD(1.0f, 2), 0.8f, 1e-5f);
    EXPECT_EQ(GameExtension::UpdateCD(0.1f, 5), 0);
}
