#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "tables/TableColumns.h"
#include "tables/nrbf/NrbfGraph.h"
#include "tables/nrbf/NrbfWriter.h"

// The layout of a table file inside the serialized stream: the collection object, its dictionary,
// the key/value pairs and the column kinds of the row records. Used by the collection template.
namespace tavrine::tablefile {

struct FormatError {
    std::string what;
};

inline constexpr std::string_view kNamespace = "Tavrine.";
inline constexpr std::string_view kAssembly =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// One pair of the collection's dictionary.
struct Entry {
    const nrbf::Value* key;
    const nrbf::Object* row;
};

// The pairs of the collection `Tavrine.<table>Collection` that the graph's root must be, in file order.
// Throws FormatError.
std::vector<Entry> Entries(const nrbf::Graph& g, std::string_view table);
int IntKey(const nrbf::Graph& g, const nrbf::Value& key);
std::string TextKey(const nrbf::Graph& g, const nrbf::Value& key);

// Reading one stored member into a column; `v` is none when the member is absent (the column keeps
// its default). Throw FormatError saying what was expected.
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, int& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, float& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, bool& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, TableText& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, IntArray& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, FloatArray& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, BoolArray& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, TextArray& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, TRange& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, TRangeInt& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, RangeArray& out);
void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, RangeIntArray& out);
// An array column that may be stored as a null reference.
template <class T> void ReadColumn(const nrbf::Graph& g, const nrbf::Value* v, TableArray<T>& out) {
    out.null = v && v->kind == nrbf::Value::Kind::Null;
    ReadColumn(g, v, out.items);
}
// The dictionary member itself (after its two arrays): null, or a stored dictionary.
void ReadStoredDict(const nrbf::Graph& g, const nrbf::Value* v, std::optional<IntFloatDict>& out);

// Stored member names of a column: "_name", or the three members of a dictionary column.
template <class T> std::vector<std::string> StoredNames(std::string_view name) {
    std::string base = "_" + std::string(name);
    if constexpr (std::is_same_v<T, DictColumn>)
        return {base + "_dc_key", base + "_dc_value", base};
    else
        return {base};
}

// Member types of a column kind, in stored order.
std::vector<nrbf::MemberType> MemberTypes(const int*);
std::vector<nrbf::MemberType> MemberTypes(const float*);
std::vector<nrbf::MemberType> MemberTypes(const bool*);
std::vector<nrbf::MemberType> MemberTypes(const TableText*);
std::vector<nrbf::MemberType> MemberTypes(const IntArray*);
std::vector<nrbf::MemberType> MemberTypes(const FloatArray*);
std::vector<nrbf::MemberType> MemberTypes(const BoolArray*);
std::vector<nrbf::MemberType> MemberTypes(const TextArray*);
std::vector<nrbf::MemberType> MemberTypes(const TRange*);
std::vector<nrbf::MemberType> MemberTypes(const TRangeInt*);
std::vector<nrbf::MemberType> MemberTypes(const RangeArray*);
std::vector<nrbf::MemberType> MemberTypes(const RangeIntArray*);
std::vector<nrbf::MemberType> MemberTypes(const DictColumn*);
template <class T> std::vector<nrbf::MemberType> MemberTypes(const TableArray<T>*) {
    return MemberTypes(static_cast<const std::vector<T>*>(nullptr));
}

// Writes a whole table file: the collection, its dictionary and pairs, then one record per row.
class FileWriter {
public:
    using Key = std::variant<int, std::string>;

    // `members` are the stored members of the row class; they must outlive the writer.
    FileWriter(std::string_view table, bool textKeys, const std::vector<Key>& keys,
               std::vector<nrbf::NrbfWriter::Member> members);

    void BeginRow();
    void Write(int v);
    void Write(float v);
    void Write(bool v);
    void Write(const TableText& v);
    void Write(const IntArray& v);
    void Write(const FloatArray& v);
    void Write(const BoolArray& v);
    void Write(const TextArray& v);
    void Write(const TRange& v);
    void Write(const TRangeInt& v);
    void Write(const RangeArray& v);
    void Write(const RangeIntArray& v);
    void Write(const DictColumn& v);
    template <class T> void Write(const TableArray<T>& v) {
        if (v.null)
            mOut.Null();
        else
            Write(v.items);
    }
    void EndRow();
    std::vector<uint8_t> Finish();

private:
    int32_t NewId() { return mNextId++; }
    int32_t NewValueId() { return mNextValueId--; }
    void Range(std::string_view className, bool isInt, float fmin, float fmax, int imin, int imax);
    template <class A> void RangeArrayOf(const A& v, std::string_view className);

    nrbf::NrbfWriter mOut;
    std::string mRowClass;
    std::vector<nrbf::NrbfWriter::Member> mMembers;
    std::vector<int32_t> mRowIds;
    size_t mRow = 0;
    int32_t mNextId = 3;       // 1 is the collection, 2 the library
    int32_t mNextValueId = -1; // value records take negative ids, as the platform writes them
    int32_t mRowMetaId = 0;
    std::unordered_map<std::string, int32_t> mValueMeta; // value class name -> first record id
    std::vector<std::function<void()>> mDeferred;        // arrays, written after the row that refers to them
    std::vector<std::shared_ptr<void>> mKeep;            // arrays made while writing, alive until the end
};

} // namespace tavrine::tablefile
