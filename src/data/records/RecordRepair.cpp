/*
 * Pulls loaded values back into range and reports each change. A range or time check that finds
 * its value in order returns without a trace; otherwise it calls Note, which counts and logs, and
 * only then assigns, so that the message still shows the old value.
 */
#include "data/records/RecordRepair.h"

#include "data/GameClock.h"
#include "engine/core/Log.h"

#include <cmath>

namespace tavrine {

RecordRepair::RecordRepair(std::string_view record) : mRecord(record) {}

void RecordRepair::Note(const std::string& what) {
    ++mRepairs;
    Log::Warning("The saved record \"" + mRecord + "\": " + what);
}

void RecordRepair::Clamp(const std::string& name, int32_t& field, int32_t lo, int32_t hi) {
    // With lo 1 and hi 0 the upper test is off: 7 stays 7, while 0 still rises to 1.
    int32_t repaired = field < lo ? lo : (hi >= lo && field > hi ? hi : field);
    if (repaired == field) return;
    Note("\"" + name + "\" was " + std::to_string(field) + ", outside " + std::to_string(lo) + ".." +
         (hi >= lo ? std::to_string(hi) : std::string("")) + "; now " + std::to_string(repaired));
    field = repaired;
}

void RecordRepair::Clamp(const std::string& name, float& field, float lo, float hi) {
    // Infinity goes to lo, not hi, and so does NaN, which also fails the equality test below and
    // is therefore reported.
    float repaired = !std::isfinite(field) || field < lo ? lo : (field > hi ? hi : field);
    if (repaired == field) return;
    Note("\"" + name + "\" was " + std::to_string(field) + ", outside " + std::to_string(lo) + ".." +
         std::to_string(hi) + "; now " + std::to_string(repaired));
    field = repaired;
}

// Makes no check of its own and counts a repair on every call, so call it only once the value is
// known to be wrong.
void RecordRepair::Replace(const std::string& name, int32_t& field, int32_t with) {
    Note("\"" + name + "\" was " + std::to_string(field) + ", which the tables do not know; now " +
         std::to_string(with));
    field = with;
}

void RecordRepair::Moment(const std::string& name, int64_t& ticks) {
    const int64_t now = GameClock::NowTicks();
    if (ticks < 0) {
        Note("\"" + name + "\" was " + std::to_string(ticks) + ", before any date; now never (0)");
        ticks = 0;
    } else if (ticks > now) {
        Note("\"" + name + "\" was " + std::to_string(ticks) + ", after now (the clock was set back?); now " +
             std::to_string(now));
        ticks = now;
    }
}

// The limit is Today(), not the current moment, so a value even one tick past it is lowered.
void RecordRepair::Date(const std::string& name, int64_t& ticks) {
    const int64_t today = GameClock::Today();
    if (ticks < 0) {
        Note("\"" + name + "\" was " + std::to_string(ticks) + ", before any date; now never (0)");
        ticks = 0;
    } else if (ticks > today) {
        Note("\"" + name + "\" was " + std::to_string(ticks) +
             ", after today (the clock was set back?); now " + std::to_string(today));
        ticks = today;
    }
}

} // namespace tavrine
