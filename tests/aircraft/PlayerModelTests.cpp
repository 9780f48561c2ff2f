#include "aircraft/bot/PlayerModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tavrine;

namespace {

const Vector2 kField{1080, 1920};
constexpr float kDt = 1.0f / 60;

// Flies a ship that goes exactly where the finger drags it; `viruses(t)` is the field at time t.
struct Flight {
    PlayerModel model;
    Vector2 ship{540, 260};
    float now = 0;
    float minX = 1e9f, maxX = -1e9f, fastest = 0, upTime = 0;
    int lifts = 0;

    explicit Flight(PlayerModel::Kind kind, uint32_t seed = 1) : model(kind) { model.Reset(seed); }

    template <class F> void Run(float seconds, F viruses) {
        bool wasDown = true;
        for (float end = now + seconds; now < end; now += kDt) {
            const PlayerModel::Step s = model.Next(ship, kField, viruses(now), now, kDt);
            ship = ship + s.delta;
            minX = std::min(minX, ship.x);
            maxX = std::max(maxX, ship.x);
            fastest = std::max(fastest, std::fabs(s.delta.x) / kDt);
            if (!s.down) upTime += kDt;
            if (!s.down && wasDown) ++lifts;
            wasDown = s.down;
        }
    }
    void Run(float seconds) {
        Run(seconds, [](float) { return std::vector<Vector2>{}; });
    }
};

TEST(PlayerModel, NamesRoundTripAndUnknownNamesAreRefused) {
    for (auto k : {PlayerModel::Kind::Bot, PlayerModel::Kind::Still, PlayerModel::Kind::Sweeper,
                   PlayerModel::Kind::Follower, PlayerModel::Kind::Lifter})
        EXPECT_EQ(PlayerModel::Parse(PlayerModel::Name(k)), k);
    EXPECT_FALSE(PlayerModel::Parse("Sweeper"));
    EXPECT_FALSE(PlayerModel::Parse(""));
}

// Each model's path over ten seconds of an empty field: where it keeps to and how fast it goes.
TEST(PlayerModel, EachModelKeepsToItsRowAndPace) {
    struct Case {
        PlayerModel::Kind kind;
        bool sweeps;
        bool lifts;
    };
    for (const Case& c :
         {Case{PlayerModel::Kind::Still, false, false}, Case{PlayerModel::Kind::Sweeper, true, false},
          Case{PlayerModel::Kind::Lifter, true, true}}) {
        Flight f(c.kind);
        f.ship = {300, 900}; // somewhere high: every model comes down into the lower third
        f.Run(20);
        const char* name = PlayerModel::Name(c.kind);
        EXPECT_LE(f.ship.y, kField.y / 3) << name;
        EXPECT_GE(f.ship.y, 250) << name << ": above the banner";
        EXPECT_LE(f.fastest, PlayerModel::kSweepSpeed + 0.5f) << name;
        if (c.sweeps) {
            EXPECT_LT(f.minX, 150) << name << " reaches the left side";
            EXPECT_GT(f.maxX, kField.x - 150) << name << " reaches the right side";
        } else {
            EXPECT_NEAR(f.ship.x, kField.x / 2, 1) << name << " waits in the middle";
        }
        if (c.lifts) {
            EXPECT_GE(f.lifts, 2) << name;
            EXPECT_GT(f.upTime, 0.5f) << name;
            EXPECT_LT(f.upTime, 20 * 0.3f) << name << " keeps the finger down most of the time";
        } else {
            EXPECT_EQ(f.upTime, 0) << name;
        }
    }
}

// A sweep held back by the field's edge before its own turning point turns there too.
TEST(PlayerModel, SweeperTurnsWhereTheShipIsStopped) {
    PlayerModel m(PlayerModel::Kind::Sweeper);
    m.Reset(1);
    Vector2 ship{540, 300};
    float minX = 1e9f, maxX = -1e9f;
    for (float t = 0; t < 10; t += kDt) {
        ship = ship + m.Next(ship, kField, {}, t, kDt).delta;
        ship.x = std::clamp(ship.x, 400.0f, 700.0f); // a narrow field
        minX = std::min(minX, ship.x);
        maxX = std::max(maxX, ship.x);
    }
    EXPECT_EQ(minX, 400);
    EXPECT_EQ(maxX, 700);
}

TEST(PlayerModel, FollowerGoesUnderTheLowestVirusAfterItsReactionTime) {
    Flight f(PlayerModel::Kind::Follower);
    // The lowest virus jumps from the left to the right side at t = 1 s.
    auto field = [](float t) { return std::vector<Vector2>{{t < 1 ? 200.0f : 900.0f, 1000}, {540, 1500}}; };
    f.Run(1, field);
    EXPECT_NEAR(f.ship.x, 200, 1);
    const float before = f.ship.x;
    f.Run(PlayerModel::kReaction - 0.05f, field);
    EXPECT_EQ(f.ship.x, before) << "still acting on what it saw before the jump";
    f.Run(1.5f, field);
    EXPECT_NEAR(f.ship.x, 900, 1);
    EXPECT_LE(f.fastest, PlayerModel::kFollowSpeed + 0.5f);
}

TEST(PlayerModel, TheSameSeedLiftsAtTheSameTimes) {
    Flight a(PlayerModel::Kind::Lifter, 7), b(PlayerModel::Kind::Lifter, 7), c(PlayerModel::Kind::Lifter, 8);
    a.Run(30);
    b.Run(30);
    c.Run(30);
    EXPECT_EQ(a.upTime, b.upTime);
    EXPECT_EQ(a.ship.x, b.ship.x);
    EXPECT_NE(a.upTime, c.upTime);
}

} // namespace
