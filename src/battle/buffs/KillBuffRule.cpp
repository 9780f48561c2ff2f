#include "battle/buffs/KillBuffRule.h"

#include "ads/Banner.h"
#include "battle/BattleWorld.h"
#include "battle/GameMode.h"
#include "battle/GameModeManager.h"
#include "battle/buffs/Buff.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/render/UISpace.h"
#include "tables/CT.h"
#include "tables/TableBuffKillGen.h"
#include "tables/TableConst.h"
#include "tools/CommonTools.h"
#include "tools/DelayProcessor.h"
#include "ui/UIManager.h"

#include <string>

namespace tavrine {

namespace {

// The tutorial's wait runs in real time on the scene's delay object, which outlives the virus that
// started it and the pick-up it points at.
Component* DelayHost() {
    GameObject* holder = CommonTools::FindSceneRoot(DelayProcessor::kObjectName);
    if (!holder) holder = GameObject::Create(DelayProcessor::kObjectName);
    auto* host = holder->GetComponent<DelayProcessor>();
    if (!host) host = holder->AddComponent<DelayProcessor>();
    return host;
}

void PassStep() {
    if (DataProxy* d = D::I()) d->SetTutorial(d->Tutorial() + 1);
}

// Whether the player can see the pick-up whole, clear of the top bar and of a banner.
bool WellInside(Vector2 p) {
    const Banner::Insets banner = Banner::ShownInsets();
    return p.y <= UISpace::height() - banner.top - KillBuffRule::kTutorialTopInset &&
           p.y >= banner.bottom + KillBuffRule::kTutorialBottomInset;
}

bool NearShip(Vector2 p) {
    Vector2 ship;
    return BattleWorld::AircraftUIPosition(ship) &&
           (p - ship).magnitude() < KillBuffRule::kTutorialShipDistance;
}

Task DelayedTutorial(WeakRef<Buff> pickup, std::string title) {
    // The pause waits for the pick-up to fall into plain sight, comes early when it nears the ship
    // (so the lesson never ends with the pick-up already on it), and never lifts a pause that is
    // not its own (a revival offer): it waits for the battle to run again.
    float waited = 0;
    for (;;) {
        co_await NextFrame{};
        GameMode* mode = GameModeManager::currentMode();
        if (!mode || !mode->isBegin) {
            // The battle ended while the pick-up fell: nothing to pause, the step waits for the next one.
            KillBuffRule::isWaiting = false;
            co_return;
        }
        Buff* target = pickup.get();
        if (!target || !target->isAlive) {
            // Collected or gone before it could be shown: there is nothing left to point at.
            KillBuffRule::isWaiting = false;
            PassStep();
            co_return;
        }
        waited += Time::unscaledDeltaTime();
        const Vector2 p = target->uiPosition();
        if ((waited >= KillBuffRule::kTutorialDelay || NearShip(p)) && mode->isRunning && WellInside(p))
            break;
    }
    GameModeManager::Pause();
    KillBuffRule::isWaiting = false;
    RectTransform* rect = &pickup.get()->rectTransform();
    auto done = [] {
        GameModeManager::Resume();
        PassStep();
    };
    bool shown = false;
    if (KillBuffRule::beginTutorial) {
        shown = KillBuffRule::beginTutorial(rect, title, 1, done);
    } else if (ViewBase* view = UIManager::Open("TutorialView", UILayer::Common)) {
        // A view without the hand-over cannot call back; do not leave it over a paused battle.
        (void)view;
        UIManager::Close("TutorialView");
    }
    if (!shown) {
        Log::Warning("Buff tutorial \"" + title + "\" could not be shown; the step is passed");
        done();
    }
}

} // namespace

void KillBuffRule::Run(Vector2 uiPos) {
    if (isWaiting && !sPending.running()) isWaiting = false;
    if (isWaiting) return;
    DataProxy* d = D::I();
    if (!d) return;
    int step = d->Tutorial();
    if (step == 1) {
        int before = killCount;
        killCount += 1;
        if (before == 0) {
            RunTutorial(kTutorialGoodBuff, "Pick it!", uiPos);
            return;
        }
    }
    if (step == 2) {
        killCount += 1;
        if (killCount == 3) {
            RunTutorial(kTutorialBadBuff, "Don't pick!", uiPos);
            return;
        }
    }
    DropRoll(uiPos);
}

void KillBuffRule::RunTutorial(int buffID, const char* title, Vector2 uiPos) {
    isWaiting = true;
    Buff* pickup = Buff::Create();
    if (pickup) pickup->Reset(buffID, uiPos, Vector2{0, -1}, CT::table().buffSpeedRange().random());
    sPending = DelayHost()->StartCoroutine(DelayedTutorial(WeakRef<Buff>(pickup), title));
}

void KillBuffRule::DropRoll(Vector2 uiPos) {
    DataProxy* d = D::I();
    const int level = d->gameLevel();
    const int streak = d->streak();
    const TableBuffKillGen* row = TableBuffKillGen::Get(
        [&](const TableBuffKillGen& r) { return r.gameLevel().Contains(level) && r.streak() == streak; });
    if (!row) {
        Log::Error("TableBuffKillGen has no row for level " + std::to_string(level) + " and streak " +
                   std::to_string(streak));
        return;
    }
    const bool vip = d->IsVip();
    const float p = vip ? row->vipProbability() : row->probability();
    if (!(GameRandom::Value() <= p * static_cast<float>(d->kills4Buff))) return;
    auto id = FormulaUtil::RandomInProbDict(vip ? row->vipBuffTypePriority() : row->buffTypePriority());
    if (id) {
        if (Buff* pickup = Buff::Create())
            pickup->Reset(*id, uiPos, Buff::SpawnDirection(), Buff::SpawnSpeed());
    }
    d->kills4Buff = 0;
}

} // namespace tavrine
