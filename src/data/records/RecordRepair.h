#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrine {

// Brings a loaded record's members back into the range the game can work with (the designer
// tables' levels and ids, no time after now), logging each repair once as it is made. A value out
// of range comes from a damaged or hand-edited save or a clock set back; left alone it would fail
// every table lookup, overflow arithmetic or freeze a daily rule until its date came round.
class RecordRepair {
public:
    explicit RecordRepair(std::string_view record);

    // Clamps into [lo, hi]; hi below lo means the table is empty and there is no upper bound.
    void Clamp(const std::string& name, int32_t& field, int32_t lo, int32_t hi);
    // Non-finite or below lo becomes lo; above hi becomes hi.
    void Clamp(const std::string& name, float& field, float lo, float hi);
    // Replaces a value with another the game accepts (an id that is not in its table).
    void Replace(const std::string& name, int32_t& field, int32_t with);
    // A moment: negative is "never" (0), after now is now.
    void Moment(const std::string& name, int64_t& ticks);
    // A date (midnight): negative is "never" (0), after today is today.
    void Date(const std::string& name, int64_t& ticks);
    // Logs a repair made by the record itself.
    void Note(const std::string& what);

    int repairs() const { return mRepairs; }

    // The largest id of a designer table's rows; 0 when the table has none (no upper bound then).
    template <typename Table> static int32_t MaxId() {
        int32_t max = 0;
        for (const Table& row : Table::GetAll())
            max = row.id() > max ? row.id() : max;
        return max;
    }
    // Whether an id names a row; every id counts while the table has no rows to judge by.
    template <typename Table> static bool Known(int32_t id) {
        return Table::GetAll().empty() || Table::Get(id) != nullptr;
    }

private:
    std::string mRecord;
    int mRepairs = 0;
};

} // namespace tavrine
