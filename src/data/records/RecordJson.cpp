/*
 * Turns the members of a stored JSON object into typed fields, and integer-keyed maps back into
 * JSON objects. A read looks its member up with Find, checks the type and assigns only what
 * passed, so the fields must hold their defaults beforehand. An absent member passes silently; a
 * failed one adds a line to mErrors and reading goes on with the next. Scalars and arrays are
 * taken whole or not at all, while maps are judged entry by entry.
 */
#include "data/records/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tavrine {

namespace {

// Writes out only when the stored number fits Int; text, booleans and null fall through to false.
template <typename Int> bool ToInteger(const RecordJson& v, Int& out) {
    if (v.is_number_integer()) {
        // number_unsigned is also "integer": read it through the unsigned value to avoid wrap.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            // For a 32-bit field 3000000000 is above 2147483647 and is refused here rather than
            // wrapping to a negative number.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
            out = static_cast<Int>(u);
            return true;
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return false;
        out = static_cast<Int>(i);
        return true;
    }
    if (v.is_number_float()) {
        // "3.0" for an integer field is the same number; "3.5" is not.
        double d = v.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return false;
        if (d < static_cast<double>(std::numeric_limits<Int>::min()) ||
            d > static_cast<double>(std::numeric_limits<Int>::max()))
            return false;
        out = static_cast<Int>(d);
        return true;
    }
    return false;
}

// A stored real that a float cannot hold (1e308) is no amount the game could have written.
bool ToFloat(const RecordJson& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The range is checked while the value is still a double, because narrowing one that a float
    // cannot hold is undefined. Inside the range the cast may round, as it does for 0.1.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

std::string TypeError(const char* name, const char* expected) {
    return std::string("\"") + name + "\" is not " + expected;
}

} // namespace

bool RecordReader::ToInt32(const RecordJson& value, int32_t& out) {
    return ToInteger(value, out);
}
bool RecordReader::ToInt64(const RecordJson& value, int64_t& out) {
    return ToInteger(value, out);
}

// The whole text must be one number: "12" gives 12, while "12a" stops short of the end and
// "3000000000" reports an overflow. A failed call may still have written key, as "12a" does, so
// test the result before using it.
bool RecordReader::ParseKey(std::string_view text, int32_t& key) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, key);
    return ec == std::errc() && ptr == end;
}

// The pointer leads into the JSON object the reader refers to, so that object must outlive it and
// stay unchanged.
const RecordJson* RecordReader::Find(const char* name) const {
    auto it = mObject.find(name);
    return it == mObject.end() ? nullptr : &*it;
}

// A stored null counts as present, so it is noted as a wrong type instead of passing for a missing
// member.
void RecordReader::Int(const char* name, int32_t& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    int32_t out;
    if (ToInt32(*v, out))
        field = out;
    else
        NoteError(TypeError(name, "a 32-bit integer"));
}

void RecordReader::Long(const char* name, int64_t& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    int64_t out;
    if (ToInt64(*v, out))
        field = out;
    else
        NoteError(TypeError(name, "a 64-bit integer"));
}

void RecordReader::Float(const char* name, float& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    float out;
    if (ToFloat(*v, out))
        field = out;
    else
        NoteError(TypeError(name, "a number within a float's range"));
}

void RecordReader::Bool(const char* name, bool& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    if (v->is_boolean())
        field = v->get<bool>();
    else
        NoteError(TypeError(name, "true or false"));
}

void RecordReader::Text(const char* name, std::string& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    if (v->is_string())
        field = v->get<std::string>();
    else
        NoteError(TypeError(name, "a text"));
}

void RecordReader::IntArray(const char* name, std::vector<int32_t>& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    if (!v->is_array()) {
        NoteError(TypeError(name, "an array"));
        return;
    }
    // Elements gather in a local list, so [1, "x", 3] leaves field untouched instead of half
    // filled. A stored [] is valid and empties the field.
    std::vector<int32_t> out;
    out.reserve(v->size());
    for (const auto& e : *v) {
        int32_t x;
        if (!ToInt32(e, x)) {
            NoteError(TypeError(name, "an array of 32-bit integers"));
            return;
        }
        out.push_back(x);
    }
    field = std::move(out);
}

void RecordReader::FloatArray(const char* name, std::vector<float>& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    if (!v->is_array()) {
        NoteError(TypeError(name, "an array"));
        return;
    }
    std::vector<float> out;
    out.reserve(v->size());
    for (const auto& e : *v) {
        float x;
        if (!ToFloat(e, x)) {
            NoteError(TypeError(name, "an array of numbers within a float's range"));
            return;
        }
        out.push_back(x);
    }
    field = std::move(out);
}

void RecordReader::IntIntMap(const char* name, std::map<int32_t, int32_t>& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    if (!v->is_object()) {
        NoteError(TypeError(name, "an object"));
        return;
    }
    for (auto it = v->begin(); it != v->end(); ++it) {
        int32_t key, value;
        // A bad entry costs only itself: with defaults {1:0, 2:0}, a stored {"2":5, "x":1} ends as
        // {1:0, 2:5} plus one note.
        if (!ParseKey(it.key(), key) || !ToInt32(it.value(), value)) {
            NoteError(std::string("entry \"") + it.key() + "\" of \"" + name +
                      "\" is not integer to integer");
            continue;
        }
        field[key] = value;
    }
}

void RecordReader::IntBoolMap(const char* name, std::map<int32_t, bool>& field) {
    const RecordJson* v = Find(name);
    if (!v) return;
    if (!v->is_object()) {
        NoteError(TypeError(name, "an object"));
        return;
    }
    for (auto it = v->begin(); it != v->end(); ++it) {
        int32_t key;
        if (!ParseKey(it.key(), key) || !it.value().is_boolean()) {
            NoteError(std::string("entry \"") + it.key() + "\" of \"" + name + "\" is not integer to flag");
            continue;
        }
        field[key] = it.value().get<bool>();
    }
}

// Absent and wrong-typed both give null, but only the second is noted. A reader built over the
// result keeps its own error list, which has to be collected separately.
const RecordJson* RecordReader::Object(const char* name) {
    const RecordJson* v = Find(name);
    if (!v) return nullptr;
    if (!v->is_object()) {
        NoteError(TypeError(name, "an object"));
        return nullptr;
    }
    return v;
}

RecordJson IntMapJson(const std::map<int32_t, int32_t>& map) {
    // Starting from an object makes an empty map {} rather than null, which IntIntMap would note
    // as a wrong type.
    RecordJson j = RecordJson::object();
    for (const auto& [k, v] : map)
        j[std::to_string(k)] = v;
    return j;
}

RecordJson BoolMapJson(const std::map<int32_t, bool>& map) {
    RecordJson j = RecordJson::object();
    for (const auto& [k, v] : map)
        j[std::to_string(k)] = v;
    return j;
}

} // namespace tavrine
