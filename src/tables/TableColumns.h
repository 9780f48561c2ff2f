#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/DictColumn.h"
#include "tables/TRange.h"
#include "tables/TableRow.h"

// The column kinds a designer table row can hold, and the macros that declare a row class from one
// column list. The same list drives reading and writing the files and the JSON sources, so a column is
// named exactly once.

namespace tavrine {

// A text cell; none when the file holds no string at all (which reads as "").
using TableText = std::optional<std::string>;
using IntArray = std::vector<int>;
using FloatArray = std::vector<float>;
using BoolArray = std::vector<bool>;
using TextArray = std::vector<std::string>;
using RangeArray = std::vector<TRange>;
using RangeIntArray = std::vector<TRangeInt>;

// How an array column is stored: the array, or a null reference in place of one. The game reads
// both as the array (a null one as empty); the table tool keeps null as null, so decoding a file
// and encoding it again gives back what was there.
template <class T> struct TableArray {
    std::vector<T> items;
    bool null = false;
    bool operator==(const TableArray&) const = default;
};
template <class T> struct StoredColumnOf { using type = T; };
template <class T> struct StoredColumnOf<std::vector<T>> { using type = TableArray<T>; };
// The stored type of a column declared as `T`.
template <class T> using StoredColumn = typename StoredColumnOf<T>::type;

// How a stored column reads as a property.
inline int ColumnProperty(int v, std::string_view, std::string_view) {
    return v;
}
inline float ColumnProperty(float v, std::string_view, std::string_view) {
    return v;
}
inline bool ColumnProperty(bool v, std::string_view, std::string_view) {
    return v;
}
inline const std::string& ColumnProperty(const TableText& v, std::string_view, std::string_view) {
    static const std::string sEmpty;
    return v ? *v : sEmpty;
}
inline const IntFloatDict& ColumnProperty(const DictColumn& v, std::string_view table,
                                          std::string_view column) {
    return v.Built(table, column);
}
template <class T>
const std::vector<T>& ColumnProperty(const TableArray<T>& v, std::string_view, std::string_view) {
    return v.items;
}
template <class T> const T& ColumnProperty(const T& v, std::string_view, std::string_view) {
    return v;
}

// Grants the table codecs access to a row's stored columns.
struct TableAccess {
    template <class Row, class V> static void Visit(V&& visitor) { Row::VisitColumns(visitor); }
};

} // namespace tavrine

#define TAVRINE_COLUMN_PROPERTY(Type, name)                                                                  \
    decltype(auto) name() const {                                                                            \
        return ::tavrine::ColumnProperty(_##name, kTableName, #name);                                        \
    }
#define TAVRINE_COLUMN_VISIT(Type, name) visitor(#name, &Self::_##name);
#define TAVRINE_COLUMN_FIELD(Type, name) ::tavrine::StoredColumn<Type> _##name{};

// Declares row class `Row` keyed by `KeyType` with the columns of `COLUMNS(C)`, a list of C(Type, name)
// in file order, and its collection `RowCollection`.
#define TAVRINE_TABLE(Row, KeyType, COLUMNS)                                                                 \
    class Row : public ::tavrine::TableRow<Row, KeyType> {                                                   \
    public:                                                                                                  \
        static constexpr std::string_view kTableName = #Row;                                                 \
        COLUMNS(TAVRINE_COLUMN_PROPERTY)                                                                     \
                                                                                                             \
    private:                                                                                                 \
        friend struct ::tavrine::TableAccess;                                                                \
        template <class V> static void VisitColumns(V& visitor) {                                            \
            using Self = Row;                                                                                \
            COLUMNS(TAVRINE_COLUMN_VISIT)                                                                    \
        }                                                                                                    \
        COLUMNS(TAVRINE_COLUMN_FIELD)                                                                        \
    };                                                                                                       \
    using Row##Collection = ::tavrine::TableCollection<Row>;                                                 \
    extern template class ::tavrine::TableCollection<Row>;
