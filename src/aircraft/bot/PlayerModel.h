#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tavrine {

// Simple stand-ins for a person at the controls, for measuring how hard a level is: none of them
// dodges, so they meet the field the way a new player does. Free of the scene: the battle bot hands
// them the ship's position and the viruses' and asks where the finger goes this frame. Everything is
// in UI units and seconds; the same input gives the same answer (the lifter's pauses come from its
// own seeded sequence, not from the game's random numbers).
class PlayerModel {
public:
    enum class Kind { Bot, Still, Sweeper, Follower, Lifter };

    // "bot", "still", "sweeper", "follower", "lifter"; none for anything else.
    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);

    // The sweep's speed and the lower third's band it keeps to.
    static constexpr float kSweepSpeed = 600;
    // How long the follower takes to notice where the lowest virus went, and how fast it then moves.
    static constexpr float kReaction = 0.25f;
    static constexpr float kFollowSpeed = 1200;

    struct Step {
        Vector2 delta{}; // finger movement this frame
        bool down = true;
    };

    explicit PlayerModel(Kind kind = Kind::Still) : mKind(kind) {}
    Kind kind() const { return mKind; }

    // Forgets the last battle; `seed` varies the lifter's pauses between battles.
    void Reset(uint32_t seed);
    // One frame: the ship at `ship` on a field of `field` (width, height), `viruses` the centres of the
    // live viruses, `now` the battle's clock.
    Step Next(Vector2 ship, Vector2 field, const std::vector<Vector2>& viruses, float now, float dt);

private:
    float NextRandom(); // in [0, 1)
    float SweepX(Vector2 ship, Vector2 field, float dt);
    float FollowX(Vector2 ship, const std::vector<Vector2>& viruses, float now, float dt);

    Kind mKind;
    uint32_t mRandom = 1;
    float mDirection = 1;
    bool mStarted = false;
    float mRowY = 0;
    float mLastX = 0;
    int mStuckFrames = 0;
    // The follower's view of the lowest virus, `kReaction` behind the field.
    std::deque<std::pair<float, float>> mSeen;
    std::optional<float> mFollowX;
    // The lifter: when the finger next goes up, and when it comes down again.
    float mNextLift = 0;
    float mLiftEnd = -1;
};

} // namespace tavrine
