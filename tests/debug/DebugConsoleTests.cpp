/*
 * Drives the debug screen's click handlers and two overlay components, then checks the player
 * records, toasts and files that result. The fixture opens the view over the home screen with the
 * data path set to the test's own folder. Most button tests type into the first input, call a
 * handler and read the shared records back. The clear test also closes and reopens the preference
 * store, so its last check reads the file and not memory.
 */
#include "screens/home/HomeFixture.h"
#include "support/FrameDriver.h"
#include "tables/CT.h"
#include "tables/TableGameLevel.h"
#include "tools/debug/DebugManager.h"
#include "tools/debug/DebugView.h"
#include "tools/debug/FPS.h"
#include "ui/UIManager.h"

#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/InputField.h"

#include <fstream>

namespace tavrine::test {
namespace {

class DebugConsole : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // Set before the view opens, so that the clear button works on this folder and not on a
        // real data folder.
        Platform::SetDataPath(dir.path);
        view = UIManager::Open<DebugView>(UILayer::Top);
        // A fatal failure in SetUp makes googletest skip the test body, which uses both pointers
        // without checking them.
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->input1, nullptr);
    }
    void Set(const std::string& number) { view->input1->SetText(number); }
    // The newest toast asked for, shown or still queued.
    static std::string LastToast() {
        // The back of the queue is the newest; while others wait, the text on screen is an older
        // one.
        return ToastView::pending().empty() ? ToastView::currentText() : ToastView::pending().back();
    }
    DebugView* view = nullptr;
};

TEST_F(DebugConsole, InputsStartAt100AndUnparsableTextCountsAsZero) {
    EXPECT_EQ(view->input1->text(), "100");
    EXPECT_EQ(view->input2->text(), "100");
    struct Case {
        const char* text;
        int32_t asInt;
        float asFloat;
    };
    // The whole text must parse: "12x" gives 0 rather than 12, and "2.5" is a float but not an
    // integer.
    for (const Case& c : {Case{"42", 42, 42.0f}, Case{"2.5", 0, 2.5f}, Case{"abc", 0, 0.0f},
                          Case{"", 0, 0.0f}, Case{"12x", 0, 0.0f}, Case{"-7", -7, -7.0f}}) {
        EXPECT_EQ(DebugView::ParseInt(c.text), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(DebugView::ParseFloat(c.text), c.asFloat) << c.text;
    }
}

TEST_F(DebugConsole, SelectClampsTheLevelAndGivesTheFirstWeaponOnceWeaponsAreOpen) {
    int32_t last = 0;
    for (const auto& row : TableGameLevel::GetAll())
        last = std::max(last, row.id());
    struct Case {
        const char* input;
        int32_t level;
    };
    // "nonsense" counts as 0 and is then raised to the lowest level, 1, just as -5 is.
    for (const Case& c : {Case{"9999", last}, Case{"-5", 1}, Case{"nonsense", 1}, Case{"3", 3}}) {
        Set(c.input);
        view->OnClickSelect();
        EXPECT_EQ(d->localData().gameLevel, c.level) << c.input;
        EXPECT_EQ(d->localData().unlockedGameLevel, c.level) << c.input;
    }
    const int32_t weaponLevel = CT::table().weaponUnlockLevel();
    // Cleared because the selections above may have given a weapon already. One level below the
    // threshold must leave it at 0, and the threshold itself must set it to 1.
    d->localData().weaponId = 0;
    Set(std::to_string(weaponLevel - 1));
    view->OnClickSelect();
    EXPECT_EQ(d->localData().weaponId, 0);
    Set(std::to_string(weaponLevel));
    view->OnClickSelect();
    EXPECT_EQ(d->localData().weaponId, 1);
    // Saved, not only changed in memory.
    GameLocalData::Reload();
    EXPECT_EQ(GameLocalData::Instance().gameLevel, weaponLevel);
}

TEST_F(DebugConsole, CheatsClampToTheirRangesAndRefuseWeaponLevelsWithoutAWeapon) {
    Set("5000");
    view->OnClickEnergy();
    EXPECT_EQ(d->localData().energy, CT::table().energyMax());
    Set("-3");
    view->OnClickEnergy();
    EXPECT_EQ(d->localData().energy, 0);
    Set("12.5");
    view->OnClickCoin();
    EXPECT_FLOAT_EQ(d->coin(), 12.5f);
    Set("100000");
    view->OnClickPower();
    EXPECT_EQ(d->firePowerLevel(), d->firePowerMaxLevel());

    d->localData().weaponId = 0;
    // A copy, not a reference, so that the comparison after the click can notice a change.
    const auto before = d->weaponLevelData().powerLevel;
    Set("7");
    view->OnClickWeaponPower();
    EXPECT_EQ(LastToast(), "尚未解锁武器");
    EXPECT_EQ(d->weaponLevelData().powerLevel, before);

    const bool noAd = d->noAd();
    view->OnClickNoAd();
    EXPECT_NE(d->noAd(), noAd);
    // The toast names the adverts, not the flag: if noAd was set before the click, adverts come
    // back and it reads "AD ON".
    EXPECT_EQ(LastToast(), noAd ? "AD ON" : "AD OFF");
}

// The data folder may be one the player keeps other things in (--data-dir $HOME): the clear takes
// the game's own files and leaves everything else where it was.
TEST_F(DebugConsole, ClearEmptiesTheStoreAndDeletesOnlyTheGamesOwnFiles) {
    d->localData().coin = 999;
    d->SaveLocalData();
    namespace fs = std::filesystem;
    struct Case {
        fs::path file;
        bool games;
    };
    // The files to keep include near misses: "prefs.dbx" would fall to a loose prefix match, and
    // "Documents/analytics.jsonl" to a clear that walked into subfolders.
    const Case cases[] = {
        {"analytics.jsonl", true},
        {"device-id", true},
        {"device-id.tmp", true},
        {"image.png", true},
        {"prefs.db.corrupt-20260101-000000", true},
        {"prefs.db.corrupt-20260101-000000-wal", true},
        {"notes.txt", false},
        {"photo.png", false},
        {"test_network.json", false}, // settings the developer put there
        {"remote_config.json", false},
        {"prefs.dbx", false},
        {"Documents/analytics.jsonl", false},
        {"cache/deep/file", false},
    };
    for (const Case& c : cases) {
        fs::create_directories((dir.path / c.file).parent_path());
        std::ofstream(dir.path / c.file) << "x\n";
    }

    view->OnClickClear();

    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir.path / c.file), !c.games) << c.file;
    EXPECT_FLOAT_EQ(d->coin(), GameLocalData().coin);
    // A save after the clear still reaches the file a later run reads.
    d->localData().coin = 77;
    d->SaveLocalData();
    // Reopening from the path drops what is held in memory, so the 77 coins can only come from the
    // file.
    PlayerPrefs::Default().Close();
    ASSERT_TRUE(PlayerPrefs::OpenDefault(dir.path / "prefs.db"));
    EXPECT_FLOAT_EQ(GameLocalData::Instance().coin, 77.0f);
}

// A folder that happens to carry one of the game's names is not the game's.
TEST_F(DebugConsole, ClearLeavesAFolderNamedLikeAGameFile) {
    std::filesystem::create_directories(dir.path / "analytics.jsonl" / "mine");
    view->OnClickClear();
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "analytics.jsonl" / "mine"));
}

TEST_F(DebugConsole, BannerHistoryKeepsTheLastThreeRefreshes) {
    GameObject* go = GameObject::Create("Overlay");
    auto* m = go->AddComponent<DebugManager>();
    for (float t : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
        // Set again on each pass because SetBannerTime puts it back to 0. Five refreshes go in and
        // 3, 4 and 5 remain.
        m->bannertime = t;
        m->SetBannerTime();
    }
    EXPECT_EQ(m->BannerHistory(), "3.0__4.0__5.0__");
    EXPECT_EQ(m->bannertime, 0.0f);
    EXPECT_TRUE(m->trigger);
    GameObject::Destroy(go);
    // Destruction is completed by the frame, so the static instance is checked only after it has
    // run.
    RunFrame();
    EXPECT_EQ(DebugManager::instance, nullptr);
}

TEST_F(DebugConsole, FrameCounterAveragesEachWindow) {
    GameObject* go = GameObject::Create("Fps");
    auto* fps = go->AddComponent<FPS>();
    fps->timeRemaining = fps->updateInterval;
    EXPECT_FLOAT_EQ(fps->fps, 15.0f);
    // Half a second at 4 frames a second, half at 8: the window's mean of 1/dt over its frames.
    for (int i = 0; i < 2; ++i)
        fps->Sample(0.25f);
    // These frames bring the window to 0.875 seconds. Both frame times are exact in binary, so the
    // next 0.125 lands on the full second without rounding.
    for (int i = 0; i < 3; ++i)
        fps->Sample(0.125f);
    EXPECT_FLOAT_EQ(fps->fps, 15.0f); // the window is not over yet
    fps->Sample(0.125f);
    // The mean is taken over frames, not time: (8 + 32) / 6 is about 6.67, whereas six frames in
    // one second would give 6.
    EXPECT_FLOAT_EQ(fps->fps, (2 * 4.0f + 4 * 8.0f) / 6);
    EXPECT_EQ(fps->frames, 0);
    GameObject::Destroy(go);
}

} // namespace
} // namespace tavrine::test
