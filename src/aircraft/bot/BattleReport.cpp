/*
 * Keeps a record of each battle from the events the game sends. GameBegin opens a fresh record,
 * crashes and the boss wave fill it in, and a win or loss closes it, stores it and logs its line.
 * Events that arrive while no record is open are ignored, apart from GameBegin. Once enough
 * battles have ended, the run can quit by itself.
 */
#include "aircraft/bot/BattleReport.h"

#include "aircraft/Bullet.h"
#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "entities/viruses/VirusBase.h"
#include "services/events/EventAircraft.h"
#include "services/events/EventGameProcedure.h"

#include <algorithm>
#include <cstdio>

namespace tavrine {

namespace {
std::vector<BattleReport::Battle> sBattles;
// Being filled only while sOpen is true; afterwards it still holds the last battle.
BattleReport::Battle sCurrent;
bool sOpen = false;
int sQuitAfter = 0;

std::string KindOf(const GameObject* go) {
    if (!go) return "unknown";
    // The virus check comes first and gives the type's registered name, so viruses of one kind are
    // counted together whatever their objects are called.
    if (const VirusBase* v = go->GetComponent<VirusBase>()) return v->GetType().name();
    if (go->GetComponent<Bullet>()) return "Bullet";
    return go->name();
}
} // namespace

const std::vector<BattleReport::Battle>& BattleReport::battles() {
    return sBattles;
}

void BattleReport::Install(int quitAfter) {
    // Set on every call, so a later call can change the limit without subscribing twice, which
    // would count each crash double.
    sQuitAfter = quitAfter;
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    EventBus::Subscribe<EventAircraft>(&BattleReport::OnAircraft);
    EventBus::Subscribe<EventGameProcedure>(&BattleReport::OnProcedure);
}

void BattleReport::OnAircraft(const EventAircraft& e) {
    if (!sOpen || e.action != EventAircraft::Crash) return;
    // What the battle counts: a second hit in the crash's frame, or one while the revival is on
    // offer, finds the battle paused.
    const GameMode* mode = GameModeManager::currentMode();
    if (!mode || !mode->isRunning) return;
    ++sCurrent.crashes;
    ++sCurrent.hitBy[KindOf(e.hitBy)];
}

void BattleReport::OnProcedure(const EventGameProcedure& e) {
    if (e.action == EventGameProcedure::GameBegin) {
        // A battle that began but never reached an end event is dropped here without being stored.
        sCurrent = Battle{};
        if (DataProxy* d = D::I()) sCurrent.level = d->gameLevel();
        sOpen = true;
        return;
    }
    if (sOpen && e.action == EventGameProcedure::BossWave) {
        if (GameMode* mode = GameModeManager::currentMode()) sCurrent.bossAt = mode->runningTime;
        return;
    }
    if (!sOpen || (e.action != EventGameProcedure::GameEndWin && e.action != EventGameProcedure::GameEndLose))
        return;
    // Closed first, so a second end event cannot store the same battle again.
    sOpen = false;
    sCurrent.won = e.action == EventGameProcedure::GameEndWin;
    // Every crash offers a revival; a battle goes on after one only if it was taken.
    sCurrent.revives = sCurrent.won ? sCurrent.crashes : std::max(0, sCurrent.crashes - 1);
    if (GameMode* mode = GameModeManager::currentMode()) sCurrent.time = mode->runningTime;
    // In a mode other than LevelMode the coins stay at 0.
    if (auto* level = dynamic_cast<LevelMode*>(GameModeManager::currentMode()))
        sCurrent.coins = level->getCoin();
    sBattles.push_back(sCurrent);
    Log::Info(Line(sCurrent));
    if (sQuitAfter > 0 && static_cast<int>(sBattles.size()) >= sQuitAfter) Platform::Quit();
}

std::string BattleReport::Line(const Battle& b) {
    char head[160];
    // snprintf cuts the text to the buffer. The hit list can grow with the number of kinds, so it
    // is added to the string instead.
    std::snprintf(head, sizeof head, "battle: level %d %s in %.1f s, %d crash(es), %d revive(s), %.1f coins",
                  b.level, b.won ? "won" : "lost", b.time, b.crashes, b.revives, b.coins);
    std::string line = head;
    // The map is sorted by kind, so equal battles give equal lines, ending for example in ",
    // Bullet x2".
    for (const auto& [kind, n] : b.hitBy)
        line += ", " + kind + " x" + std::to_string(n);
    return line;
}

nlohmann::json BattleReport::Json() {
    // Created as an array explicitly, so that with no finished battle the result is [] and not
    // null.
    nlohmann::json all = nlohmann::json::array();
    for (const Battle& b : sBattles)
        all.push_back({{"level", b.level},
                       {"won", b.won},
                       {"time", b.time},
                       {"crashes", b.crashes},
                       {"revives", b.revives},
                       {"coins", b.coins},
                       {"bossAt", b.bossAt},
                       {"hitBy", b.hitBy}});
    return all;
}

} // namespace tavrine
