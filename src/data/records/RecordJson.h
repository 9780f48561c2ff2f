#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// The JSON of a saved record: members in field order. Numbers are read in double precision, so a
// value beyond a float's range is one member's problem rather than a failed parse; the writer puts
// single-precision fields in the shortest text that reads back to the same float ("0.0", "12.5").
using RecordJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, double>;

// Reads stored members over a record built with its defaults. A member that is missing keeps the
// default; a member of the wrong type keeps the default too and is noted, so the loader can keep
// the stored text aside before the next save overwrites what could not be read.
class RecordReader {
public:
    explicit RecordReader(const RecordJson& object) : mObject(object) {}

    void Int(const char* name, int32_t& field);
    void Long(const char* name, int64_t& field);
    void Float(const char* name, float& field);
    void Bool(const char* name, bool& field);
    void Text(const char* name, std::string& field);
    // Fixed arrays take the stored array as it stands, with its stored length.
    void IntArray(const char* name, std::vector<int32_t>& field);
    void FloatArray(const char* name, std::vector<float>& field);
    // Maps merge: stored entries set their keys, defaults for keys not stored stay.
    void IntIntMap(const char* name, std::map<int32_t, int32_t>& field);
    void IntBoolMap(const char* name, std::map<int32_t, bool>& field);
    // A member that must be an object (nested records); none when absent or not an object.
    const RecordJson* Object(const char* name);

    // Decimal member names of maps keyed by integers.
    static bool ParseKey(std::string_view text, int32_t& key);
    static bool ToInt32(const RecordJson& value, int32_t& out);
    static bool ToInt64(const RecordJson& value, int64_t& out);

    void NoteError(std::string what) { mErrors.push_back(std::move(what)); }
    const std::vector<std::string>& errors() const { return mErrors; }

private:
    const RecordJson* Find(const char* name) const;

    const RecordJson& mObject;
    std::vector<std::string> mErrors;
};

// Writers for the same shapes.
RecordJson IntMapJson(const std::map<int32_t, int32_t>& map);
RecordJson BoolMapJson(const std::map<int32_t, bool>& map);

} // namespace tavrine
