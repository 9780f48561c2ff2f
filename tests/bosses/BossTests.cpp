// Bosses in a running battle with the game's own templates: the burst clock, the finger, the
// turning spray, the falling boss, the patrol band, and what their bullets do.
#include "AircraftTestSupport.h"

#include "aircraft/Bullet.h"
#include "engine/audio/AudioSource.h"
#include "entities/bosses/BossTypes.h"
#include "entities/bosses/VirusBoss.h"
#include "entities/bosses/VirusBoss_1.h"
#include "entities/bosses/VirusBoss_3.h"
#include "entities/bosses/VirusBoss_5.h"
#include "services/AudioManager.h"
#include "services/events/EventBullet.h"
#include "services/events/EventVirus.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableVirus.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tavrine;
using namespace tavrine::test;

namespace {

// A frame length that adds up exactly, so burst times land on whole frames.
constexpr double kStep = 1.0 / 64;

class Bosses : public BattleFixture {
protected:
    static void SetUpTestSuite() {
        // The firing loop plays on the machine's silent driver, never its speakers.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    void SetUp() override {
        BattleFixture::SetUp();
        RegisterBossTypes();
        SetRows<TableFireSpeed>({{{"id", 1}, {"fireSpeed", 8.0}, {"bulletSpeed", 1600.0}}});
        SetRows<TableVirus>({
            {{"id", 21}, {"type", "VirusBoss_1"}, {"effect1", 3.0}, {"effect2", 0.5}, {"effect3", 2.0}},
            {{"id", 23}, {"type", "VirusBoss_3"}},
            {{"id", 25}, {"type", "VirusBoss_5"}, {"effect1", 1.0}, {"effect2", 0.125}, {"effect3", 3.0}},
        });
    }

    template <class T> T* MakeBoss(int id, Vector2 ui, Vector2 dir = {0, 0}, float speed = 0, int size = 1) {
        T* boss = EntityManager::Create<T>();
        EXPECT_NE(boss, nullptr);
        if (boss) boss->Reset(id, 1000, size, speed, ui, dir, {0, 100}, true);
        return boss;
    }

    static std::vector<Bullet*> EnemyBullets() {
        std::vector<Bullet*> out;
        for (Bullet* b : EntityManager::GetAll<Bullet>())
            if (b->isAlive && b->TargetTag() == Bullet::kTagAircraft) out.push_back(b);
        return out;
    }

    // Bullets made since the last call (entity ids only grow).
    std::vector<Bullet*> NewBullets() {
        std::vector<Bullet*> out;
        int64_t top = mLastUid;
        for (Bullet* b : EnemyBullets())
            if (b->uid > mLastUid) {
                out.push_back(b);
                top = std::max(top, b->uid);
            }
        mLastUid = top;
        return out;
    }

    // Runs `seconds` of frames and returns the times (from the first of them) at which volleys left.
    std::vector<double> VolleyTimes(double seconds, double start = 0) {
        std::vector<double> times;
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            RunFrame(kStep);
            if (!NewBullets().empty()) times.push_back(start + i * kStep);
        }
        return times;
    }

    static bool FireLoopPlaying() {
        AudioSource* p = AudioManager::Instance()->FireMusicPlayer();
        return p && p->isPlaying();
    }

    int64_t mLastUid = -1;
};

TEST_F(Bosses, BurstsFireOnTheRowsClockFromTheFirstFrameAndPauseBetween) {
    VirusBoss_1* boss = MakeBoss<VirusBoss_1>(21, {540, 1500});
    ASSERT_EQ(boss->firePoints.size(), 3u);
    // Three volleys half a second apart, two seconds of pause, and again.
    const std::vector<double> expected = {0, 0.5, 1.0, 3.0, 3.5, 4.0, 6.0};
    EXPECT_EQ(VolleyTimes(6.25), expected);

    // The finger's slow motion does not stretch the pattern: the clock runs in real time.
    Time::SetTimeScale(0.5f);
    const std::vector<double> halfSpeed = VolleyTimes(1.0, 6.25);
    Time::SetTimeScale(1);
    EXPECT_EQ(halfSpeed, (std::vector<double>{6.5, 7.0}));
}

TEST_F(Bosses, LiftingTheFingerStopsTheFireSoundAndHoldsTheBurstClock) {
    VirusBoss_1* boss = MakeBoss<VirusBoss_1>(21, {540, 1500});
    EXPECT_EQ(VolleyTimes(0.25), (std::vector<double>{0}));
    EXPECT_TRUE(FireLoopPlaying());
    EXPECT_EQ(AudioManager::Instance()->lastFireMusic(), "hit");
    const float held = boss->shootInterval;

    GlobalData::isBattleTouchOn = false;
    EXPECT_TRUE(VolleyTimes(3).empty());
    EXPECT_FALSE(FireLoopPlaying());
    EXPECT_FLOAT_EQ(boss->shootInterval, held);
    EXPECT_EQ(boss->curRow, 1);

    // Touching again carries on where it stopped: a quarter second left to the second volley.
    GlobalData::isBattleTouchOn = true;
    EXPECT_EQ(VolleyTimes(0.5), (std::vector<double>{0.25}));
    EXPECT_TRUE(FireLoopPlaying());
}

TEST_F(Bosses, FrozenBattleHoldsTheBossAndItsClock) {
    VirusBoss_1* boss = MakeBoss<VirusBoss_1>(21, {540, 1500}, {0.6f, 0.8f}, 200);
    VolleyTimes(0.25);
    const Vector2 at = boss->uiPosition();
    const float held = boss->shootInterval;
    GameModeManager::Pause();
    EXPECT_TRUE(VolleyTimes(2).empty());
    EXPECT_FLOAT_EQ(boss->shootInterval, held);
    EXPECT_EQ(boss->uiPosition(), at);
    GameModeManager::Resume();
}

TEST_F(Bosses, TheSprayBossTurnsEveryMuzzleEachVolleyAndFiresCountPlusOneVolleysABurst) {
    auto* boss = MakeBoss<VirusBoss_5>(25, {540, 1500});
    ASSERT_EQ(boss->Count(), 25); // one volley in the row: 1 x 20 + 5
    const size_t muzzles = boss->firePoints.size();
    ASSERT_GE(muzzles, 2u);
    std::vector<float> start;
    for (RectTransform* p : boss->firePoints)
        start.push_back(p->localEulerAngles.z);

    // Every volley leaves turned 18 degrees further than the last, along each muzzle's new up.
    std::vector<double> times;
    for (int i = 0; i < 26 * 8; ++i) {
        RunFrame(kStep);
        std::vector<Bullet*> fresh = NewBullets();
        if (fresh.empty()) continue;
        times.push_back(i * kStep);
        ASSERT_EQ(fresh.size(), muzzles);
        const int volley = static_cast<int>(times.size());
        std::sort(fresh.begin(), fresh.end(), [](Bullet* a, Bullet* b) { return a->uid < b->uid; });
        for (size_t m = 0; m < muzzles; ++m) {
            const float a = (start[m] + 18.0f * static_cast<float>(volley)) * math::Deg2Rad;
            EXPECT_NEAR(fresh[m]->direction.x, -std::sin(a), 1e-4f) << "volley " << volley;
            EXPECT_NEAR(fresh[m]->direction.y, std::cos(a), 1e-4f) << "volley " << volley;
        }
    }
    ASSERT_EQ(times.size(), 26u);
    EXPECT_DOUBLE_EQ(times.back(), 25 * 0.125);
    EXPECT_EQ(boss->curCount, 0);
    // Then the pause, and the next burst the moment it ends.
    const std::vector<double> next = VolleyTimes(3.5, 26 * 8 * kStep);
    ASSERT_FALSE(next.empty());
    EXPECT_DOUBLE_EQ(next.front(), 25 * 0.125 + 3.0);
}

TEST_F(Bosses, TheGiantBossNeverFiresAndFallsThroughTheFieldLikeAnyVirus) {
    const float h = UISpace::height();
    auto* boss = MakeBoss<VirusBoss_3>(23, {300, 1500}, {0, -1}, 600);
    float lowest = 1e9f;
    bool wrapped = false;
    for (int i = 0; i < 240; ++i) {
        const float before = boss->uiPosition().y;
        RunFrame(kDt);
        const float y = boss->uiPosition().y;
        lowest = std::min(lowest, y);
        if (y > before + 1000) {
            wrapped = true;
            EXPECT_LT(before, -125.0f);
            EXPECT_NEAR(y, h, 600 * kDt + 0.01) << "back in at the top edge";
        }
    }
    EXPECT_LT(lowest, -100.0f) << "no patrol band: it falls out at the bottom";
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(EnemyBullets().empty());
}

TEST_F(Bosses, APatrollingBossEntersFromAboveAndKeepsToTheUpperHalfClearOfTheSides) {
    const float w = UISpace::width(), h = UISpace::height();
    auto* boss = MakeBoss<VirusBoss_1>(21, {900, h + 60}, Vector2{0.6f, -0.8f}, 700);
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    bool entered = false;
    for (int i = 0; i < 60 * 30; ++i) {
        RunFrame(kDt);
        const Vector2 p = boss->uiPosition();
        if (!entered) {
            entered = p.y < h - 125;
            continue;
        }
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    ASSERT_TRUE(entered);
    // One frame's step beyond a band is where it turns.
    const float step = 700 * static_cast<float>(kDt) + 1;
    EXPECT_GE(lowest, h * 0.5f - step);
    EXPECT_LT(lowest, h * 0.5f + 40) << "it reaches half height";
    EXPECT_LE(highest, h - 125 + step);
    EXPECT_GE(left, 187.5f - step);
    EXPECT_LE(right, w - 187.5f + step);
    EXPECT_LT(left, 260.0f);
    EXPECT_GT(right, w - 260.0f);
}

TEST_F(Bosses, BossBulletsDoNoDamageAndCrashTheShip) {
    Aircraft* ship = MakeShip({540, 300});
    ASSERT_NE(ship, nullptr);
    // A still virus sits in the line of fire above the ship: the bullets pass through it unharmed.
    VirusBase* bystander = MakeVirus({540, 1000}, 50, 1);
    MakeBoss<VirusBoss_1>(21, {540, 1450});
    RunFrame(kStep);
    std::vector<Bullet*> volley = NewBullets();
    ASSERT_EQ(volley.size(), 3u);
    for (Bullet* b : volley) {
        EXPECT_EQ(b->damage(), 0);
        EXPECT_FLOAT_EQ(b->speed(), 800); // half the first gun row's bullet speed
    }
    EXPECT_EQ(crashes, 0);
    RunFrames(static_cast<int>(1.6 / kStep), kStep);
    EXPECT_GE(crashes, 1) << "the middle muzzle fires straight down onto the ship";
    EXPECT_FLOAT_EQ(bystander->hp, 50);
    EXPECT_TRUE(bystander->isAlive);
}

TEST_F(Bosses, ADyingBossPaysAndSplitsIntoTwoSmallerBossesOfItsKind) {
    auto* boss = MakeBoss<VirusBoss_1>(21, {540, 1400}, {0, 0}, 0, 2);
    int deaths = 0;
    auto sub = EventBus::Subscribe<EventVirus>([&](const EventVirus& e) {
        if (e.action == EventVirus::DEAD) ++deaths;
    });
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, boss, 5000));
    EventBus::Unsubscribe<EventVirus>(sub);
    EXPECT_EQ(deaths, 1);
    std::vector<VirusBoss_1*> pieces = EntityManager::GetAll<VirusBoss_1>();
    ASSERT_EQ(pieces.size(), 2u);
    for (VirusBoss_1* p : pieces) {
        EXPECT_TRUE(p->isAlive);
        EXPECT_EQ(p->size, 1);
        EXPECT_FLOAT_EQ(p->hpTotal, 500);
        EXPECT_EQ(p->firePoints.size(), 3u);
    }
}

} // namespace

#include "aircraft/bot/BattleBot.h"

#include <fstream>

namespace {

// The designer's own boss rows.
test::TableJson ContentVirusRows() {
    std::ifstream in(TAVRINE_SOURCE_DIR "/content/tables/TableVirus.json");
    return test::TableJson::parse(in)["rows"];
}

class BossFight : public Bosses {
protected:
    void SetUp() override {
        Bosses::SetUp();
        SetRows<TableVirus>(ContentVirusRows());
        BattleBot::Install();
        BattleBot::enabled = true;
    }
    void TearDown() override {
        BattleBot::enabled = false;
        Bosses::TearDown();
    }

    // Crashes of the bot's ship in `seconds` against the bosses of `kind` that cannot be shot down.
    int Fight(const char* kind, int id, int count, float seconds) {
        // A bot switched off lifts its finger on its next frame; a still ship keeps a finger down.
        RunFrame(kDt);
        GlobalData::isBattleTouchOn = true;
        MakeShip({540, 300});
        for (int i = 0; i < count; ++i) {
            auto* boss = dynamic_cast<VirusBoss*>(EntityManager::Create(kind));
            EXPECT_NE(boss, nullptr) << kind;
            if (!boss) return -1;
            const float a = (i % 2 ? 35.0f : -35.0f) * math::Deg2Rad;
            boss->Reset(id, 1e9f, 1, 140, {540.0f + 200.0f * static_cast<float>(i), 1900},
                        {std::sin(a), -std::cos(a)}, {0, 100}, true);
        }
        RunFrames(static_cast<int>(seconds / kDt), kDt);
        return crashes;
    }
};

// Every firing pattern of the designer's rows, one boss and the two halves a split boss leaves, for
// a minute: a ship that stands still is hit again and again (the pattern is a real threat), the
// autoplay bot's ship comes through.
TEST_F(BossFight, EveryPatternThreatensAStillShipAndTheBotComesThrough) {
    struct Case {
        const char* kind;
        int id, count, stillAtLeast;
    } cases[] = {{"Tavrine.VirusBoss_1", 21, 1, 4},  {"Tavrine.VirusBoss_2", 22, 1, 10},
                 {"Tavrine.VirusBoss_4", 24, 1, 10}, {"Tavrine.VirusBoss_5", 25, 1, 5},
                 {"Tavrine.VirusBoss_2", 22, 2, 20}, {"Tavrine.VirusBoss_5", 25, 2, 10}};
    for (const Case& c : cases) {
        for (bool bot : {false, true}) {
            BattleBot::enabled = bot;
            crashes = 0;
            const int n = Fight(c.kind, c.id, c.count, 60);
            if (bot)
                EXPECT_LE(n, 1) << c.kind << " x" << c.count;
            else
                EXPECT_GE(n, c.stillAtLeast) << c.kind << " x" << c.count;
            EntityManager::Clear();
        }
    }
}

} // namespace
