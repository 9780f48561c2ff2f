#include "data/GameClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tavrine::test {
namespace {

TEST(GameClock, TicksCountFromYearOneLikeTheSavedRecords) {
    EXPECT_EQ(GameClock::Ticks(1, 1, 1), 0);
    EXPECT_EQ(GameClock::Ticks(1970, 1, 1), 621355968000000000LL);
    EXPECT_EQ(GameClock::Ticks(2000, 1, 1), 630822816000000000LL);
    EXPECT_EQ(GameClock::Ticks(2024, 2, 29, 13, 45, 7) - GameClock::Ticks(2024, 2, 29),
              (13 * 3600 + 45 * 60 + 7) * GameClock::kTicksPerSecond);
}

TEST(GameClock, DatesAndDaysOfTheYear) {
    struct Case {
        int y, m, d, dayOfYear;
    } cases[] = {
        {2023, 1, 1, 1}, {2023, 12, 31, 365}, {2024, 12, 31, 366}, {2024, 3, 1, 61}, {1900, 3, 1, 60}};
    for (const auto& c : cases) {
        int64_t t = GameClock::Ticks(c.y, c.m, c.d, 23, 59, 59);
        EXPECT_EQ(GameClock::DayOfYear(t), c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(GameClock::Date(t), GameClock::Ticks(c.y, c.m, c.d));
    }
    // 23:59 and 00:01 are one calendar day apart, two minutes in time.
    EXPECT_EQ(
        GameClock::DaysBetween(GameClock::Ticks(2025, 6, 1, 23, 59), GameClock::Ticks(2025, 6, 2, 0, 1)), 1);
    EXPECT_EQ(
        GameClock::DaysBetween(GameClock::Ticks(2025, 6, 2, 0, 1), GameClock::Ticks(2025, 6, 2, 23, 59)), 0);
}

TEST(GameClock, NowFollowsTheLocalClockUnlessSet) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    int64_t expected = GameClock::Ticks(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                        local.tm_min, local.tm_sec);
    int64_t now = GameClock::NowTicks();
    EXPECT_GE(now, expected);
    EXPECT_LT(now - expected, 3 * GameClock::kTicksPerSecond);

    GameClock::SetNow(GameClock::Ticks(2030, 5, 5, 12));
    GameClock::AdvanceSeconds(1.5);
    EXPECT_EQ(GameClock::NowTicks(), GameClock::Ticks(2030, 5, 5, 12) + 15'000'000);
    EXPECT_DOUBLE_EQ(GameClock::SecondsSince(GameClock::Ticks(2030, 5, 5, 11, 59)), 61.5);
    GameClock::SetNow(std::nullopt);
}

// A run at a fixed frame time must not depend on how fast the machine runs it: the clock moves
// with the run's own seconds, from the wall time it started at.
TEST(GameClock, ARunCanDriveTheClockWithItsOwnTime) {
    double runSeconds = 10;
    const int64_t before = GameClock::NowTicks();
    GameClock::FollowRunTime([&] { return runSeconds; });
    const int64_t start = GameClock::NowTicks();
    EXPECT_LT(start - before, 3 * GameClock::kTicksPerSecond);
    runSeconds = 10 + 3600; // an hour of play, however long it took
    EXPECT_EQ(GameClock::NowTicks() - start, 3600 * GameClock::kTicksPerSecond);
    GameClock::SetNow(GameClock::Ticks(2030, 5, 5, 12)); // a time set by hand still wins
    EXPECT_EQ(GameClock::NowTicks(), GameClock::Ticks(2030, 5, 5, 12));
    GameClock::SetNow(std::nullopt);
    GameClock::FollowRunTime(nullptr);
    EXPECT_LT(GameClock::NowTicks() - before, 3 * GameClock::kTicksPerSecond);
}

} // namespace
} // namespace tavrine::test
