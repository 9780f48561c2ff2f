/*
 * Connects recorded or scripted input to the platform's event poll, in two phases. Prepare reads
 * the script and settles the seed and frame step, writing them back into the command line and
 * keeping what Install needs in file-level variables. Install then hooks up the poll: a source
 * feeds the player's events in, a filter holds back the window's input meanwhile, and an observer
 * passes events to the recorder. The player looks up views and objects through the search helpers
 * here.
 */
#include "app/InputSession.h"

#include "ads/TestAdvertView.h"
#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "ui/UIManager.h"

#include <memory>
#include <random>

namespace tavrine {

namespace {

constexpr double kRecordedStep = 1.0 / 60;

std::unique_ptr<InputPlayer> sPlayer;
std::unique_ptr<InputRecorder> sRecorder;
// Ends the recording when the game exits normally (a crash leaves it open-ended).
struct RecordingEnd {
    // Declared after sRecorder, so it is destroyed first and the recorder still exists here. The
    // last frame is one less than the count: after 100 frames, End receives 99.
    ~RecordingEnd() {
        if (sRecorder) sRecorder->End(Engine::framesRun() - 1);
    }
} sRecordingEnd;
std::string sRecordPath;
uint64_t sSeed = 0;
double sStep = 0;

// The shown view of that class: a view of the UI manager, or else any shown object with a live
// component of that class (overlays of their own, such as the test advert).
GameObject* OpenView(const std::string& name) {
    for (ViewBase* v : UIManager::OpenViews())
        if (v->GetType().name() == name) return v->gameObject();
    GameObject* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* g) {
        // The walk carries on after a match, so this test keeps the first object found and skips
        // the rest.
        if (found || !g->activeInHierarchy() || g->isDestroyed()) return;
        for (const auto& c : g->components())
            if (c->isActiveAndEnabled() && c->GetType().name() == name) {
                found = g;
                return;
            }
    });
    return found;
}

// The first shown object called `name` below `g`, depth first in drawing order.
GameObject* FindShown(GameObject* g, const std::string& name) {
    // A hidden object ends the search of its whole branch, so nothing beneath it can match.
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name) return g;
    for (int i = 0; i < g->childCount(); ++i)
        if (GameObject* found = FindShown(g->GetChild(i), name)) return found;
    return nullptr;
}

GameObject* FindObject(const std::string& view, const std::string& object) {
    GameObject* v = OpenView(view);
    if (!v) return nullptr;
    // A plain name is searched for at any depth, while one with a slash is looked up as a path
    // from the view and must also be shown.
    if (object.find('/') == std::string::npos) return FindShown(v, object);
    GameObject* g = v->Find(object);
    return g && g->activeInHierarchy() ? g : nullptr;
}

bool Playing() {
    return sPlayer && !sPlayer->finished();
}

} // namespace

bool InputSession::Prepare(CommandLine& cmd, std::string& error) {
    if (!cmd.replay.empty()) {
        const std::optional<std::string> text = Resources::ReadFile(cmd.replay);
        if (!text) {
            error = "cannot read the input script " + cmd.replay;
            return false;
        }
        std::vector<std::string> errors;
        InputScript script = InputScript::Parse(*text, errors);
        for (const std::string& e : errors)
            Log::Error("Input script " + cmd.replay + " line " + e + "; the line is skipped");
        if (script.seed) {
            // The command line wins: a script seed of 7 is used when none was given, but a given 9
            // stays and the difference is logged.
            if (!cmd.seed)
                cmd.seed = script.seed;
            else if (*cmd.seed != *script.seed)
                Log::Warning("The command line's seed " + std::to_string(*cmd.seed) + " replaces the seed " +
                             std::to_string(*script.seed) + " of " + cmd.replay);
        }
        if (script.step) {
            // A step of zero or less counts as not given.
            if (cmd.fixedDt <= 0)
                cmd.fixedDt = *script.step;
            else if (cmd.fixedDt != *script.step)
                Log::Warning("The command line's frame step replaces the one of " + cmd.replay +
                             ": the replay will not follow the recording");
        }
        sPlayer = std::make_unique<InputPlayer>(std::move(script), cmd.replay);
    }
    if (!cmd.record.empty()) {
        // This follows the replay block, so recording during a replay takes over the script's seed
        // and step before falling back to a random seed and 1/60 s.
        if (!cmd.seed) cmd.seed = std::random_device{}();
        if (cmd.fixedDt <= 0) cmd.fixedDt = kRecordedStep;
        sRecordPath = cmd.record;
        sSeed = *cmd.seed;
        sStep = cmd.fixedDt;
        if (cmd.autoplay)
            Log::Warning(
                "The autoplay bots act beside the input path: --record keeps only the window's input");
    }
    return true;
}

void InputSession::Install() {
    TestAdvertView::inputReplayed = sPlayer || !sRecordPath.empty();
    if (!sRecordPath.empty()) {
        sRecorder = std::make_unique<InputRecorder>();
        if (sRecorder->Open(sRecordPath, sSeed, sStep))
            Platform::SetEventObserver([](const SDL_Event& e) {
                sRecorder->Observe(e, Engine::framesRun(), Time::realtimeAsDouble());
            });
    }
    if (!sPlayer) return;
    sPlayer->isViewOpen = [](const std::string& view) { return OpenView(view) != nullptr; };
    sPlayer->findObject = FindObject;
    // Window events that are not input still pass while the script plays.
    Platform::SetEventFilter([](const SDL_Event& e) { return !Playing() || !InputEvents::IsInput(e); });
    Platform::SetEventSource([](std::vector<SDL_Event>& out) {
        if (!Playing()) return;
        // The failure test directly follows Supply, so a script that gives up during this poll
        // ends a headless run at once.
        sPlayer->Supply(Engine::framesRun(), Time::realtimeAsDouble(), out);
        // Nobody will ever answer a headless run whose script gave up.
        if (sPlayer->failed() && Platform::headless()) Platform::Quit();
    });
}

} // namespace tavrine
