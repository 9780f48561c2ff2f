/*
 * Turns the device's local time into a single count of ticks and answers calendar questions about
 * such counts. NowTicks supplies the present for the rest: it returns the hand-set sNow when there
 * is one and otherwise converts the system time. Day rules split a count into whole days, and
 * DayOfYear also goes through the two civil-date helpers, which undo each other.
 */
#include "data/GameClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace tavrine {

namespace {

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochDays = 719'162;

// Rounds down where plain division rounds toward zero: -1 / 10 gives -1, not 0. Without this,
// times before a zero point would fall into the wrong day or era.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last. 1 March 1970 gives day 59.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: day 59 gives era 4, yoe 370, doy 0, and so 1 March 1970.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

} // namespace

int64_t GameClock::NowTicks() {
    if (sNow) return *sNow;
    using namespace std::chrono;
    auto now = system_clock::now();
    auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    // Rounding down keeps the remainder below at 0 or more, even for a time before 1970.
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, 1'000'000'000));
    int64_t subTicks = (sinceEpoch - static_cast<int64_t>(seconds) * 1'000'000'000) / 100;
    std::tm local{};
    localtime_r(&seconds, &local);
    return Ticks(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec) +
           subTicks;
}

void GameClock::SetNow(std::optional<int64_t> ticks) {
    sNow = ticks;
}

void GameClock::AdvanceSeconds(double seconds) {
    int64_t base = NowTicks();
    // This leaves sNow set, so the clock stands still at the new time until it is moved again.
    // Half a second adds 5,000,000 ticks.
    sNow = base + static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
}

int64_t GameClock::Ticks(int year, int month, int day, int hour, int minute, int second) {
    // 1 January of year 1 is day -719162 from 1970, so adding kEpochDays makes it day 0.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    return days * kTicksPerDay + (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
}

int64_t GameClock::Date(int64_t ticks) {
    // The first day of the range would start before the earliest tick count.
    constexpr int64_t kFirstDay = std::numeric_limits<int64_t>::min() / kTicksPerDay;
    return std::max(FloorDiv(ticks, kTicksPerDay), kFirstDay) * kTicksPerDay;
}

int GameClock::DayOfYear(int64_t ticks) {
    int64_t days = FloorDiv(ticks, kTicksPerDay) - kEpochDays;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    // For 1 March 1970 this is 59 - 0 + 1 = 60.
    return static_cast<int>(days - DaysFromCivil(y, 1, 1)) + 1;
}

int64_t GameClock::DaysBetween(int64_t a, int64_t b) {
    // Each side is cut to its day first, so 23:59 to 00:01 counts as 1 although two minutes
    // passed.
    return FloorDiv(b, kTicksPerDay) - FloorDiv(a, kTicksPerDay);
}

double GameClock::SecondsSince(int64_t ticks) {
    int64_t elapsed;
    // A tick count from a damaged save can lie further away than 64 bits can count.
    if (__builtin_sub_overflow(NowTicks(), ticks, &elapsed))
        return (static_cast<double>(NowTicks()) - static_cast<double>(ticks)) /
               static_cast<double>(kTicksPerSecond);
    // Subtracting as integers first keeps short spans exact; a present-day tick count is too large
    // for a double to hold every tick.
    return static_cast<double>(elapsed) / static_cast<double>(kTicksPerSecond);
}

} // namespace tavrine
