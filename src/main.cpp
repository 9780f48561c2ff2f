#include "ads/TestAdvertView.h"
#include "aircraft/bot/BattleBot.h"
#include "aircraft/bot/BattleReport.h"
#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "app/InputSession.h"
#include "app/ScreenDescription.h"
#include "app/StateManager.h"
#include "app/states/MainState.h"
#include "app/states/StateBase.h"
#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "data/records/Option.h"
#include "engine/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/UISystem.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "screens/ScreenBot.h"
#include "screens/ScreenTypes.h"
#include "screens/home/TutorialView.h"
#include "services/BattleEntry.h"
#include "services/GameUtil.h"
#include "services/StateReport.h"
#include "services/events/EventGameProcedure.h"
#include "tables/LT.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <optional>

#if defined(__EMSCRIPTEN__)
#include "platform/web/WebPage.h"
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace tavrine;

namespace {
std::string sScreenshot;
bool sScreenshotFailed = false;
int sBattlesWon = 0, sBattlesLost = 0;
double sBattleCoins = 0; // what the ended battles paid, before any advert multiplier

void ReportBasics() {
    StateReport::AddSection("state", [] {
        StateBase* s = StateManager::currentState();
        return s ? nlohmann::json(s->GetType().name()) : nlohmann::json(nullptr);
    });
    StateReport::AddSection("views", [] {
        nlohmann::json views = nlohmann::json::array();
        for (ViewBase* v : UIManager::OpenViews())
            views.push_back(v->GetType().name());
        // The test network's full-screen advert is drawn above every view.
        if (TestAdvertView::Showing()) views.push_back("TestAdvertView");
        return views;
    });
    StateReport::AddSection("frame", [] { return nlohmann::json(Engine::framesRun()); });
    StateReport::AddSection("time", [] { return nlohmann::json(Time::timeAsDouble()); });
    StateReport::AddSection("language", [] { return nlohmann::json(LT::language()); });
    StateReport::AddSection(
        "player",
        [] {
            DataProxy* d = D::I();
            if (!d) return nlohmann::json(nullptr);
            return nlohmann::json{
                {"gameLevel", d->gameLevel()}, {"unlockedGameLevel", d->unlockedGameLevel()},
                {"coin", d->coin()},           {"diamond", d->diamond()},
                {"energy", d->energy()},       {"streak", d->streak()},
                {"weaponId", d->weaponId()},   {"tutorial", d->Tutorial()},
                {"signDays", d->signDays()},   {"curUsedSkin", d->curUsedSkin()}};
        },
        true);
    StateReport::AddSection(
        "battle",
        [] {
            auto* level = dynamic_cast<LevelMode*>(GameModeManager::currentMode());
            if (!level || !GameUtil::isInBattle()) return nlohmann::json(nullptr);
            nlohmann::json viruses = nlohmann::json::object();
            for (VirusBase* v : EntityManager::GetAll<VirusBase>()) {
                const std::string& kind = v->GetType().name();
                viruses[kind] = viruses.value(kind, 0) + 1;
            }
            DataProxy* d = D::I();
            return nlohmann::json{{"isRunning", level->isRunning},
                                  {"runningTime", level->runningTime},
                                  {"progress", level->progress()},
                                  {"getCoin", level->getCoin()},
                                  {"waveIndex", level->waveModule().waveIndex},
                                  {"viruses", viruses},
                                  {"gameEndWin", d && d->gameEndWin}};
        },
        true);
    EventBus::Subscribe<EventGameProcedure>([](const EventGameProcedure& e) {
        if (e.action == EventGameProcedure::GameEndWin) ++sBattlesWon;
        if (e.action == EventGameProcedure::GameEndLose) ++sBattlesLost;
        if (e.action == EventGameProcedure::GameEndWin || e.action == EventGameProcedure::GameEndLose)
            if (auto* level = dynamic_cast<LevelMode*>(GameModeManager::currentMode()))
                sBattleCoins += level->getCoin();
    });
    StateReport::AddSection("battles", [] { return BattleReport::Json(); });
    StateReport::AddSection("battlesWon", [] { return nlohmann::json(sBattlesWon); });
    StateReport::AddSection("battlesLost", [] { return nlohmann::json(sBattlesLost); });
    StateReport::AddSection("battleCoins", [] { return nlohmann::json(sBattleCoins); });
    StateReport::AddSection("coinsSpent", [] {
        DataProxy* d = D::I();
        return nlohmann::json(d ? d->coinsSpent : 0.0f);
    });
    StateReport::AddSection("errors", [] { return nlohmann::json(Log::errorCount()); });
}
} // namespace

namespace {
// What a run keeps from its start to its end (the folder stays held until the program ends); in the
// browser the end comes long after main returned.
std::optional<CommandLine> sCmd;
DataFolderLock sFolderLock;

// Everything up to the first frame. An exit status when the game cannot start.
std::optional<int> StartGame() {
    const CommandLine& cmd = *sCmd;
    if (sFolderLock.Acquire(Platform::dataPath()) == DataFolderLock::Result::HeldElsewhere) {
        sFolderLock.ReportHeldElsewhere(!cmd.headless);
        return 1;
    }
    PlayerPrefs::OpenDefault(Platform::dataPath() / "prefs.db");

    EngineConfig config;
    config.headless = cmd.headless;
    config.frames = cmd.frames;
    config.fixedDt = cmd.fixedDt;
    config.frameTimes = cmd.frameTimes;
    // A screenshot needs its frame drawn.
    config.draw = !cmd.noDraw || !cmd.screenshot.empty();
    if (!Engine::Init(config)) return 1;
    ScreenDescription::Install();
    LT::SetSystemLanguage(Platform::systemLocale());
    LT::SetLanguage(Option::language());
    UISystem::Install();
    InputSession::Install();

    RegisterGameTypes();
    RegisterScreenTypes();
    BattleBot::Install();
    TutorialView::InstallForBuffTutorials();
    if (cmd.autoplay) ScreenBot::Install();
    ReportBasics();
    BattleReport::Install(cmd.battles);
    GameScenes::Register();
    SceneManager::LoadScene(0);

    sScreenshot = cmd.screenshot;
    Engine::SetFinalFrameHook([] {
        if (!sScreenshot.empty() && !Display::SaveScreenshot(sScreenshot)) sScreenshotFailed = true;
    });
    return std::nullopt;
}

// After the last frame: the state report, the shutdown and the exit status.
int EndGame() {
    int status = sScreenshotFailed ? 1 : 0;
    if (!sCmd->stateOut.empty() && !StateReport::Write(sCmd->stateOut)) status = 1;
    Engine::Shutdown();
    PlayerPrefs::Default().Close(); // what waits for the store is written while the folder is held
    return status;
}

// Ends the program before the game started. The page hears of it (its onExit) only when told.
int Quit(int status) {
#if defined(__EMSCRIPTEN__)
    WebPage::Exit(status);
#endif
    return status;
}
} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Each worker thread (page decoding, image resizing, the test ad network) would get an arena of
    // its own that keeps what it freed; one arena for all keeps a long session's footprint down.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::string error;
    sCmd = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!sCmd) {
        std::fprintf(stderr, "tavrine: %s\n%s\n", error.c_str(), CommandLine::Usage());
        return Quit(2);
    }
    CommandLine& cmd = *sCmd;
    if (cmd.help) {
        std::printf("%s\n", CommandLine::Usage());
        return Quit(0);
    }

    if (!InputSession::Prepare(cmd, error)) {
        std::fprintf(stderr, "tavrine: %s\n", error.c_str());
        return Quit(2);
    }

    if (!cmd.dataDir.empty()) Platform::SetDataPath(cmd.dataDir);
    if (cmd.seed) GameRandom::Seed(*cmd.seed);
    if (cmd.fixedDt > 0) GameClock::FollowRunTime([] { return Time::realtimeAsDouble(); });
    BattleEntry::startOnArrival = cmd.battle;
    MainState::openMiningOnArrival = cmd.mining;
    BattleBot::enabled = cmd.autoplay;
    if (auto model = PlayerModel::Parse(cmd.player)) BattleBot::player = *model;

#if defined(__EMSCRIPTEN__)
    // The saves come back from the browser's storage first; the game starts once they have.
    WebPage::LoadStorage(Platform::dataPath(), [] {
        if (auto failed = StartGame()) return WebPage::Exit(*failed);
        // The page reads the state report, with whether every save reached the browser's storage.
        StateReport::AddSection("saved", [] {
            return nlohmann::json(PlayerPrefs::Default().pendingWrites() == 0 && WebPage::settled());
        });
        WebPage::Install([] { return StateReport::Build().dump(); });
        Engine::RunFromBrowser([] { WebPage::Exit(EndGame()); });
    });
    return 0;
#else
    if (auto failed = StartGame()) return *failed;
    Engine::Run();
    return EndGame();
#endif
}
