#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tavrine {

// Saved times are ticks of 100 ns since 00:00 on 1 January of year 1 (proleptic Gregorian) on
// the device's local clock. Daily rules compare local calendar dates, so the local clock matters:
// a player who signs in at 23:59 may sign in again at 00:01.
class GameClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // Local wall-clock time now, or the time set for a test.
    static int64_t NowTicks();
    // Tests and the debug console move time by hand; none returns to the real clock.
    static void SetNow(std::optional<int64_t> ticks);
    static void AdvanceSeconds(double seconds);
    // A run at a fixed frame time reads the clock as the wall time it started at plus `seconds()`,
    // its own time, so the rules that follow the clock (energy, daily resets) play out alike however
    // fast the machine runs it. An empty function returns to the wall clock.
    static void FollowRunTime(std::function<double()> seconds);

    // Ticks of a local date and time.
    static int64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Midnight of the day that holds ticks.
    static int64_t Date(int64_t ticks);
    static int64_t Today() { return Date(NowTicks()); }
    // 1 to 366.
    static int DayOfYear(int64_t ticks);
    // Whole days between two dates' midnights (b - a).
    static int64_t DaysBetween(int64_t a, int64_t b);
    // Real seconds from ticks to now (negative when ticks lie in the future).
    static double SecondsSince(int64_t ticks);

private:
    static inline std::optional<int64_t> sNow;
    static inline std::function<double()> sRunSeconds;
    static inline int64_t sRunStart = 0;
};

} // namespace tavrine
