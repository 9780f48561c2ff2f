/*
 * Converts table rows to and from JSON through two overload sets, ToJson and FromJson, picked by
 * each column's C++ type. RowsToJson and RowsFromJson reach the columns through
 * TableAccess::Visit, which passes a name and a member pointer, so nothing here is specific to one
 * table. The value readers throw JsonError, and the array and dictionary readers put the element
 * or key in front of the message. RowsFromJson adds the row and column and turns the exception
 * into a false return with an error text.
 */
#pragma once

// The readable form of a table: {"table": NAME, "rows": [{column: value, ...}, ...]}, columns named
// without their stored underscore, ranges as {"min", "max"}, dictionary columns as objects keyed by the
// int key's text, a text or array stored as a null reference as null. Decoding a file and encoding the
// result gives the same rows.

#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CharConv.h"
#include "tables/TableColumns.h"

namespace tavrine::tablejson {

using Json = nlohmann::ordered_json;

struct JsonError {
    std::string what;
};

// A float as the shortest decimal that reads back as the same float, so 0.1f prints as 0.1.
inline Json Real(float f) {
    // JSON has no notation for NaN or infinity, so these become null.
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    // Widening 0.1f directly would give 0.10000000149011612. Going through the text "0.1" yields
    // the double that prints as 0.1. The text has no terminator, so r.ptr marks its end for the
    // parse.
    auto r = CharConv::ToChars(buf, buf + sizeof buf, f);
    double d = 0;
    CharConv::FromChars(buf, r.ptr, d);
    return d;
}

inline Json ToJson(int v) {
    return v;
}
inline Json ToJson(float v) {
    return Real(v);
}
inline Json ToJson(bool v) {
    return v;
}
inline Json ToJson(const TableText& v) {
    // Absent text becomes null while empty text stays "", which keeps the two apart.
    return v ? Json(*v) : Json(nullptr);
}
inline Json ToJson(const std::string& v) {
    return v;
}
inline Json ToJson(const TRange& v) {
    return Json{{"min", Real(v.min)}, {"max", Real(v.max)}};
}
inline Json ToJson(const TRangeInt& v) {
    return Json{{"min", v.min}, {"max", v.max}};
}
// Overloads for plain element types must stay above this template, because argument lookup finds
// nothing for an int or float declared later. The cast gives ToJson a real T even where a
// vector<bool> yields a proxy element.
template <class T> Json ToJson(const std::vector<T>& v) {
    // Starting from an explicit array makes an empty vector come out as [] and not as null.
    Json a = Json::array();
    for (const auto& e : v)
        a.push_back(ToJson(static_cast<T>(e)));
    return a;
}
template <class T> Json ToJson(const TableArray<T>& v) {
    return v.null ? Json(nullptr) : ToJson(v.items);
}
inline Json ToJson(const IntFloatDict& d) {
    Json o = Json::object();
    for (const auto& [k, v] : d)
        o[std::to_string(k)] = Real(v);
    return o;
}

inline const char* KindOf(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "a number";
    }
}

// Builds messages such as "expected an array, found null". Since it never returns, callers can go
// straight on to the code for the valid case.
[[noreturn]] inline void Expected(const char* what, const Json& j) {
    throw JsonError{std::string("expected ") + what + ", found " + KindOf(j)};
}

inline void FromJson(const Json& j, int& out) {
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        // This test covers unsigned values too large for int64_t: 18446744073709551615 would
        // convert to -1 and pass the signed range check below.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
            throw JsonError{"integer out of range"};
        if (v < INT32_MIN || v > INT32_MAX) throw JsonError{"integer out of range"};
        out = static_cast<int>(v);
        return;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A whole number written as a float is accepted, so 3.0 gives 3 and 3.5 is refused. The
        // bounds are tested before the cast because converting an out-of-range double to int is
        // undefined.
        if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) {
            out = static_cast<int>(d);
            return;
        }
        throw JsonError{"expected an integer, found " + j.dump()};
    }
    Expected("an integer", j);
}
inline void FromJson(const Json& j, float& out) {
    if (!j.is_number()) Expected("a number", j);
    out = static_cast<float>(j.get<double>());
    // A finite double can still overflow a float: 1e39 becomes infinity and is refused here.
    if (!std::isfinite(out)) throw JsonError{"number " + j.dump() + " is out of float range"};
}
inline void FromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) Expected("true or false", j);
    out = j.get<bool>();
}
inline void FromJson(const Json& j, TableText& out) {
    if (j.is_null())
        out.reset();
    else if (j.is_string())
        out = j.get<std::string>();
    else
        Expected("a string or null", j);
}
inline void FromJson(const Json& j, std::string& out) {
    if (!j.is_string()) Expected("a string", j);
    out = j.get<std::string>();
}
template <class R> void RangeFromJson(const Json& j, R& out) {
    if (!j.is_object()) Expected("an object {\"min\", \"max\"}", j);
    // Resetting first means a missing bound gets the default and not a value left in out.
    out = R{};
    for (const auto& [k, v] : j.items()) {
        if (k == "min")
            FromJson(v, out.min);
        else if (k == "max")
            FromJson(v, out.max);
        else
            throw JsonError{"unknown range field '" + k + "'"};
    }
}
inline void FromJson(const Json& j, TRange& out) {
    RangeFromJson(j, out);
}
inline void FromJson(const Json& j, TRangeInt& out) {
    RangeFromJson(j, out);
}
template <class T> void FromJson(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) Expected("an array", j);
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        // Each element is read into a fresh local, because a vector<bool> has no bool& to pass to
        // FromJson.
        T e{};
        try {
            FromJson(j[i], e);
        } catch (const JsonError& err) {
            throw JsonError{"element " + std::to_string(i) + ": " + err.what};
        }
        out.push_back(e);
    }
}
// An array column also takes null: a null reference in the file, not an empty array.
template <class T> void FromJson(const Json& j, TableArray<T>& out) {
    // The flag is set on both paths, so [] gives an empty array with null false, even if out was
    // null before.
    out.null = j.is_null();
    if (out.null)
        out.items.clear();
    else
        FromJson(j, out.items);
}
inline void FromJson(const Json& j, DictColumn& out) {
    if (!j.is_object()) Expected("an object of int keys", j);
    out = DictColumn{};
    for (const auto& [k, v] : j.items()) {
        int key = 0;
        auto r = std::from_chars(k.data(), k.data() + k.size(), key);
        // The whole key must be consumed: "12" passes, while "12a", an empty key and a value
        // beyond int all fail.
        if (r.ec != std::errc() || r.ptr != k.data() + k.size())
            throw JsonError{"key '" + k + "' is not an integer"};
        float value = 0;
        try {
            FromJson(v, value);
        } catch (const JsonError& err) {
            throw JsonError{"key '" + k + "': " + err.what};
        }
        // Key and value are appended together, and only after both have parsed, so the two arrays
        // stay the same length.
        out.keys.push_back(key);
        out.values.push_back(value);
    }
}

template <class Row> Json RowsToJson(const std::vector<Row>& rows) {
    Json out = Json::array();
    for (const Row& row : rows) {
        Json r = Json::object();
        // The lambda is a template because the field type changes from column to column. A
        // dictionary column is first turned into its map by Built, which also receives the table
        // and column names.
        auto visit = [&]<class T>(const char* name, T Row::*field) {
            if constexpr (std::is_same_v<T, DictColumn>)
                r[name] = ToJson((row.*field).Built(Row::kTableName, name));
            else
                r[name] = ToJson(row.*field);
        };
        TableAccess::Visit<Row>(visit);
        out.push_back(std::move(r));
    }
    return out;
}

// Rows from the "rows" array. A missing column keeps its default; an unknown column or a wrong type
// is an error naming the row and column (without the table, which the caller adds).
template <class Row> bool RowsFromJson(const Json& rows, std::vector<Row>& out, std::string& error) {
    if (!rows.is_array()) {
        error = std::string("\"rows\" must be an array, found ") + KindOf(rows);
        return false;
    }
    std::set<std::string, std::less<>> known;
    auto collect = [&]<class T>(const char* name, T Row::*) { known.emplace(name); };
    TableAccess::Visit<Row>(collect);
    // Clearing happens only once rows is known to be an array. After a later failure, out holds
    // the rows read before the bad one.
    out.clear();
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& r = rows[i];
        std::string where = "row " + std::to_string(i);
        if (!r.is_object()) {
            error = where + ": expected an object, found " + KindOf(r);
            return false;
        }
        // Names are checked before any value is read, so a misspelled column is reported ahead of
        // a wrong type in the same row.
        for (const auto& [k, v] : r.items()) {
            if (!known.count(k)) {
                error = where + ": unknown column '" + k + "'";
                return false;
            }
        }
        Row row;
        std::string failure;
        auto visit = [&]<class T>(const char* name, T Row::*field) {
            // The visit carries on through the remaining columns after an error, so this keeps the
            // first failure and skips the rest.
            if (!failure.empty()) return;
            auto it = r.find(name);
            if (it == r.end()) return;
            try {
                FromJson(*it, row.*field);
            } catch (const JsonError& err) {
                // Gives, for example, "row 3, column 'power': expected a number, found a string",
                // with rows counted from 0.
                failure = where + ", column '" + name + "': " + err.what;
            }
        };
        TableAccess::Visit<Row>(visit);
        if (!failure.empty()) {
            error = failure;
            return false;
        }
        out.push_back(std::move(row));
    }
    return true;
}

} // namespace tavrine::tablejson
