#pragma once

#include "aircraft/bot/PlayerModel.h"
#include "aircraft/bot/ThreatMap.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace tavrine {

class Buff;
class Bullet;
class VirusBase;

// The --autoplay player of a battle. It plays through the same input path as a finger: it keeps the
// finger down (so the gun fires and the world runs at full speed), and feeds the input queue with
// drags that steer the ship away from what is about to touch it, under the densest viruses, and into
// good buffs while it steers round the bad ones. It draws no random numbers, so with a fixed seed and
// time step a run replays exactly.
class BattleBot : public Component {
    TAVRINE_TYPE(BattleBot)

public:
    // Set from the command line before the game starts.
    static inline bool enabled = false;
    // Who holds the finger: the bot's own judgement or one of the simple player models.
    static inline PlayerModel::Kind player = PlayerModel::Kind::Bot;

    // Puts one bot on a kept object (once); the bot does nothing while `enabled` is false.
    static BattleBot* Install();
    // True while the bot holds its finger on the battle screen; the battle input view counts it as a
    // pointer that is down.
    static bool isHolding() { return sHolding; }

    // How fast the bot's finger may move, in UI units per second.
    float fingerSpeed = 4500;

    const ThreatMap& map() const { return mMap; }
    Vector2 target() const { return mTarget; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    void Gather();
    // One frame of a player model in place of the threat map.
    void PlayModel(Vector2 pos);

    ThreatMap mMap;
    PlayerModel mModel;
    std::vector<Vector2> mVirusPositions;
    float mBattleTime = -1; // the model's battle clock; negative until a battle begins
    uint32_t mBattlesBegun = 0;
    std::vector<VirusBase*> mViruses;
    std::vector<Bullet*> mBullets;
    std::vector<Buff*> mBuffs;
    Vector2 mTarget{};
    bool mHasTarget = false;
    bool mPressed = false;
    static inline bool sHolding = false;
};

} // namespace tavrine
