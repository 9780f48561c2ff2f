/*
 * Translates between designer table rows and the object graph of a .NET binary serialization file.
 * For reading, Entries walks from the root record through its dictionary to the key and row of
 * each pair, and the ReadColumn overloads then convert single members; a mismatch throws
 * FormatError. For writing, the FileWriter constructor emits everything ahead of the rows, after
 * which each row takes BeginRow, one Write per column and EndRow, with Finish last. MemberTypes
 * describes the members that Write emits, so the two must agree in number, order and type.
 */
#include "tables/TableFileFormat.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace tavrine::tablefile {

using nrbf::BinaryType;
using nrbf::Graph;
using nrbf::MemberType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

namespace {

constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The suffix is .NET's mark for a generic type with two parameters. Reading matches this as a
// prefix, because the type arguments that follow differ from table to table.
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";

// Being noreturn, it lets callers end a branch here without a return value.
[[noreturn]] void Fail(std::string what) {
    throw FormatError{std::move(what)};
}

// Built with append: GCC 12 warns falsely about `"[" + std::string(...)` (-Wrestrict).
std::string AssemblyQualified(std::string_view ns, std::string_view name, std::string_view assembly) {
    // For Int32 the result is the System.Int32 name, a comma and the core library's full name, all
    // in square brackets. The namespace must bring its own trailing dot, as nothing is put between
    // it and the name.
    std::string s("[");
    s.append(ns).append(name).append(", ").append(assembly).append("]");
    return s;
}
std::string CoreType(std::string_view name) {
    return AssemblyQualified("System.", name, kCoreLibrary);
}
std::string OwnType(std::string_view name) {
    return AssemblyQualified(kNamespace, name, kAssembly);
}

// Held in a static so that the returned reference, and any view made from it, stays valid for the
// rest of the run.
const std::string& IntFloatDictName() {
    static const std::string name =
        std::string(kDictionary) + "[" + CoreType("Int32") + "," + CoreType("Single") + "]";
    return name;
}

// Used to build error messages. Null and primitive values refer to no object, so they are answered
// before the reference is followed.
std::string Describe(const Graph& g, const Value& v) {
    switch (v.kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Primitive:
        return "a primitive of type " + std::to_string(static_cast<int>(v.primitive));
    default:
        break;
    }
    const Object* o = g.Deref(v);
    if (!o) return "a reference to missing object " + std::to_string(v.reference);
    switch (o->kind) {
    case Object::Kind::String:
        return "a string";
    case Object::Kind::Array:
        return "an array";
    case Object::Kind::Class:
        return "a record of class " + std::string(g.MetaOf(*o).name);
    }
    return "?";
}

[[noreturn]] void Expected(const Graph& g, const Value& v, const char* what) {
    Fail(std::string("expected ") + what + ", found " + Describe(g, v));
}

// Unsigned 64-bit integers, characters and Booleans fall to the default, so Int refuses them.
bool IsInteger(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
        return true;
    default:
        return false;
    }
}

// Accepts any of the integer widths above and checks the range before narrowing: a stored
// 3000000000 fails instead of wrapping to a negative number.
int Int(const Graph& g, const Value& v) {
    if (v.kind != Value::Kind::Primitive || !IsInteger(v.primitive)) Expected(g, v, "an int");
    if (v.i < INT32_MIN || v.i > INT32_MAX) Fail("int value " + std::to_string(v.i) + " out of range");
    return static_cast<int>(v.i);
}

float Real(const Graph& g, const Value& v) {
    if (v.kind != Value::Kind::Primitive ||
        (v.primitive != PrimitiveType::Single && v.primitive != PrimitiveType::Double))
        Expected(g, v, "a float");
    // No designer value is infinite or NaN, and either would spread through the game's arithmetic.
    float f = static_cast<float>(v.d);
    // The test comes after narrowing, so a stored double of 1e39, finite in itself, fails because
    // it is too large for a float.
    if (!std::isfinite(f)) Fail("expected a finite float, found " + std::to_string(v.d));
    return f;
}

bool Bool(const Graph& g, const Value& v) {
    if (v.kind != Value::Kind::Primitive || v.primitive != PrimitiveType::Boolean) Expected(g, v, "a bool");
    return v.i != 0;
}

// The array a value refers to; none for null.
const Object* ArrayOf(const Graph& g, const Value& v) {
    if (v.kind == Value::Kind::Null) return nullptr;
    const Object* o = g.Deref(v);
    if (!o || o->kind != Object::Kind::Array) Expected(g, v, "an array");
    return o;
}

// Clears the output first, so an absent member and a null array both give an empty vector. If an
// element has the wrong type the exception leaves the vector partly filled.
template <class T, class ReadOne>
void ReadArray(const Graph& g, const Value* v, std::vector<T>& out, ReadOne readOne) {
    out.clear();
    if (!v) return;
    const Object* a = ArrayOf(g, *v);
    if (!a) return;
    out.reserve(a->count);
    for (uint32_t i = 0; i < a->count; ++i) {
        // Primitive arrays stay as packed file bytes and are decoded one element at a time; other
        // arrays have their values in the graph's shared list, starting at the array's first
        // index.
        Value e = a->raw ? g.RawElement(*a, i) : g.values[a->first + i];
        out.push_back(readOne(e));
    }
}

// Tries a block copy and otherwise falls back to ReadArray, which converts element by element or
// throws. A float column stored as an array of doubles therefore still loads, just more slowly.
template <class T> void ReadRawFast(const Graph& g, const Value* v, std::vector<T>& out, PrimitiveType type) {
    if (v) {
        const Object* a = v->kind == Value::Kind::Null ? nullptr : g.Deref(*v);
        // Arrays of the exact stored type copy straight from the file bytes (little-endian hosts).
        if (a && a->kind == Object::Kind::Array && a->raw && a->elementType.primitive == type) {
            out.resize(a->count);
            // An empty vector may have a null data pointer, which memcpy must not be given even
            // for zero bytes.
            if (a->count) std::memcpy(out.data(), a->raw, sizeof(T) * a->count);
            // The copy bypasses Real, so its finite check is repeated here. Ints need none, as any
            // 32-bit pattern is a valid int.
            if constexpr (std::is_same_v<T, float>)
                for (float f : out)
                    if (!std::isfinite(f)) Fail("expected finite floats, found " + std::to_string(f));
            return;
        }
    }
    if constexpr (std::is_same_v<T, int>)
        ReadArray(g, v, out, [&](const Value& e) { return Int(g, e); });
    else
        ReadArray(g, v, out, [&](const Value& e) { return Real(g, e); });
}

// The class name must match exactly, so an int range stored in a float range column is an error
// and not converted. The bounds are found by name, which makes their order in the record
// irrelevant.
template <class R> R Range(const Graph& g, const Value& v, std::string_view className) {
    const Object* o = g.Deref(v);
    if (!o || o->kind != Object::Kind::Class || g.MetaOf(*o).name != className)
        Fail("expected a " + std::string(className) + " record, found " + Describe(g, v));
    const Value* mn = g.Member(*o, "min");
    const Value* mx = g.Member(*o, "max");
    if (!mn || !mx) Fail(std::string(className) + " record without min and max");
    R r;
    if constexpr (std::is_same_v<R, TRange>) {
        r.min = Real(g, *mn);
        r.max = Real(g, *mx);
    } else {
        r.min = Int(g, *mn);
        r.max = Int(g, *mx);
    }
    return r;
}

// Borrowed pointers to the two halves of a pair; they are valid no longer than the graph they came
// from.
struct PairValues {
    const Value* key;
    const Value* value;
};

// Returns the pairs in file order. Duplicate keys are not looked for here, and the text in `what`
// serves only to name the dictionary in errors.
std::vector<PairValues> DictionaryPairs(const Graph& g, const Object& dict, std::string_view what) {
    if (dict.kind != Object::Kind::Class || !g.MetaOf(dict).name.starts_with(kDictionary))
        Fail(std::string(what) + " is not a dictionary");
    std::vector<PairValues> pairs;
    const Value* kvp = g.Member(dict, "KeyValuePairs");
    if (!kvp || kvp->kind == Value::Kind::Null) return pairs; // an empty dictionary stores no pairs
    const Object* array = g.Deref(*kvp);
    // A raw array holds primitives, so it cannot contain pair records and has no entries in the
    // graph's value list.
    if (!array || array->kind != Object::Kind::Array || array->raw)
        Fail(std::string(what) + ": the key/value pairs are not an array of records");
    pairs.reserve(array->count);
    for (uint32_t i = 0; i < array->count; ++i) {
        const Object* pair = g.Deref(g.values[array->first + i]);
        if (!pair || pair->kind != Object::Kind::Class)
            Fail(std::string(what) + ": pair " + std::to_string(i) + " is missing");
        const Value* key = g.Member(*pair, "key");
        const Value* value = g.Member(*pair, "value");
        if (!key || !value) Fail(std::string(what) + ": pair " + std::to_string(i) + " has no key and value");
        pairs.push_back({key, value});
    }
    return pairs;
}

MemberType Prim(PrimitiveType t) {
    return {BinaryType::Primitive, t, {}};
}
MemberType PrimArray(PrimitiveType t) {
    return {BinaryType::PrimitiveArray, t, {}};
}
MemberType OwnClass(std::string_view name) {
    return {BinaryType::Class, PrimitiveType::None, name};
}

} // namespace

// Checks the root's class name against the table asked for, so a well-formed file of another table
// is refused before any row is read. The entries keep file order and point into the graph, which
// must outlive them.
std::vector<Entry> Entries(const Graph& g, std::string_view table) {
    const Object* root = g.root();
    std::string expected = std::string(kNamespace) + std::string(table) + "Collection";
    if (!root || root->kind != Object::Kind::Class) Fail("the root object is not a class record");
    if (g.MetaOf(*root).name != expected)
        Fail("the root is a " + std::string(g.MetaOf(*root).name) + ", expected " + expected);
    const Value* dictValue = g.Member(*root, "mDict");
    if (!dictValue) Fail("the collection has no mDict member");
    const Object* dict = g.Deref(*dictValue);
    if (!dict) Fail("mDict is " + Describe(g, *dictValue));
    std::vector<Entry> entries;
    std::string rowClass = std::string(kNamespace) + std::string(table);
    for (const auto& p : DictionaryPairs(g, *dict, "mDict")) {
        const Object* row = g.Deref(*p.value);
        if (!row || row->kind != Object::Kind::Class || g.MetaOf(*row).name != rowClass)
            Fail("entry " + std::to_string(entries.size()) + ": expected a " + rowClass + " record, found " +
                 Describe(g, *p.value));
        entries.push_back({p.key, row});
    }
    return entries;
}

int IntKey(const Graph& g, const Value& key) {
    return Int(g, key);
}

// Copies the text, so the key stays usable after the graph is gone.
std::string TextKey(const Graph& g, const Value& key) {
    const Object* o = g.Deref(key);
    if (!o || o->kind != Object::Kind::String) Expected(g, key, "a string key");
    return std::string(o->text);
}

// In this and the other scalar overloads a null pointer means that the record lacks the member,
// and the output keeps its previous value. A member that is present but holds null is an error
// instead.
void ReadColumn(const Graph& g, const Value* v, int& out) {
    if (v) out = Int(g, *v);
}
void ReadColumn(const Graph& g, const Value* v, float& out) {
    if (v) out = Real(g, *v);
}
void ReadColumn(const Graph& g, const Value* v, bool& out) {
    if (v) out = Bool(g, *v);
}
// Three cases stay apart: an absent member leaves the output alone, a stored null makes it none,
// and a stored string replaces it, even when that string is empty.
void ReadColumn(const Graph& g, const Value* v, TableText& out) {
    if (!v) return;
    if (v->kind == Value::Kind::Null) {
        out.reset();
        return;
    }
    const Object* o = g.Deref(*v);
    if (!o || o->kind != Object::Kind::String) Expected(g, *v, "a string");
    out.emplace(o->text);
}
void ReadColumn(const Graph& g, const Value* v, IntArray& out) {
    ReadRawFast(g, v, out, PrimitiveType::Int32);
}
void ReadColumn(const Graph& g, const Value* v, FloatArray& out) {
    ReadRawFast(g, v, out, PrimitiveType::Single);
}
void ReadColumn(const Graph& g, const Value* v, BoolArray& out) {
    ReadArray(g, v, out, [&](const Value& e) { return Bool(g, e); });
}
void ReadColumn(const Graph& g, const Value* v, TextArray& out) {
    ReadArray(g, v, out, [&](const Value& e) {
        TableText t;
        ReadColumn(g, &e, t);
        // Elements of a text array have no null state, so a null element becomes an empty string.
        return t.value_or(std::string());
    });
}
void ReadColumn(const Graph& g, const Value* v, TRange& out) {
    if (v) out = Range<TRange>(g, *v, "Tavrine.TRange");
}
void ReadColumn(const Graph& g, const Value* v, TRangeInt& out) {
    if (v) out = Range<TRangeInt>(g, *v, "Tavrine.TRangeInt");
}
void ReadColumn(const Graph& g, const Value* v, RangeArray& out) {
    ReadArray(g, v, out, [&](const Value& e) { return Range<TRange>(g, e, "Tavrine.TRange"); });
}
void ReadColumn(const Graph& g, const Value* v, RangeIntArray& out) {
    ReadArray(g, v, out, [&](const Value& e) { return Range<TRangeInt>(g, e, "Tavrine.TRangeInt"); });
}

// Unlike the scalar readers, this clears the output even when the member is absent. None thus
// means that no dictionary was stored, while a stored dictionary without pairs gives an empty one.
void ReadStoredDict(const Graph& g, const Value* v, std::optional<IntFloatDict>& out) {
    out.reset();
    if (!v || v->kind == Value::Kind::Null) return;
    const Object* dict = g.Deref(*v);
    if (!dict) Expected(g, *v, "a dictionary");
    // Filled separately and moved out only at the end, so a repeated key or a bad value throws
    // with the output still none.
    IntFloatDict d;
    for (const auto& p : DictionaryPairs(g, *dict, "the dictionary"))
        if (!d.Add(Int(g, *p.key), Real(g, *p.value))) Fail("the dictionary repeats a key");
    out = std::move(d);
}

// The pointer parameter of these overloads only selects the column type and is never read, so a
// typed null pointer will do. The result is a vector because one column can take up several
// members of the record.
std::vector<MemberType> MemberTypes(const int*) {
    return {Prim(PrimitiveType::Int32)};
}
std::vector<MemberType> MemberTypes(const float*) {
    return {Prim(PrimitiveType::Single)};
}
std::vector<MemberType> MemberTypes(const bool*) {
    return {Prim(PrimitiveType::Boolean)};
}
std::vector<MemberType> MemberTypes(const TableText*) {
    return {{BinaryType::String, PrimitiveType::None, {}}};
}
std::vector<MemberType> MemberTypes(const IntArray*) {
    return {PrimArray(PrimitiveType::Int32)};
}
std::vector<MemberType> MemberTypes(const FloatArray*) {
    return {PrimArray(PrimitiveType::Single)};
}
std::vector<MemberType> MemberTypes(const BoolArray*) {
    return {PrimArray(PrimitiveType::Boolean)};
}
std::vector<MemberType> MemberTypes(const TextArray*) {
    return {{BinaryType::StringArray, PrimitiveType::None, {}}};
}
std::vector<MemberType> MemberTypes(const TRange*) {
    return {OwnClass("Tavrine.TRange")};
}
std::vector<MemberType> MemberTypes(const TRangeInt*) {
    return {OwnClass("Tavrine.TRangeInt")};
}
// The type is named as an array of the class, whereas the array record written later by
// RangeArrayOf names the element class without brackets.
std::vector<MemberType> MemberTypes(const RangeArray*) {
    return {OwnClass("Tavrine.TRange[]")};
}
std::vector<MemberType> MemberTypes(const RangeIntArray*) {
    return {OwnClass("Tavrine.TRangeInt[]")};
}
// One column becomes three members: keys, values and the dictionary itself. Write for DictColumn
// emits its values in this same order.
std::vector<MemberType> MemberTypes(const DictColumn*) {
    return {PrimArray(PrimitiveType::Int32),
            PrimArray(PrimitiveType::Single),
            {BinaryType::SystemClass, PrimitiveType::None, IntFloatDictName()}};
}

// ---- writing

FileWriter::FileWriter(std::string_view table, bool textKeys, const std::vector<Key>& keys,
                       std::vector<nrbf::NrbfWriter::Member> members)
    : mRowClass(std::string(kNamespace) + std::string(table)), mMembers(std::move(members)) {
    std::string keyType = CoreType(textKeys ? "String" : "Int32");
    std::string typeArgs = "[" + keyType + "," + OwnType(table) + "]";
    std::string dictName = std::string(kDictionary) + typeArgs;
    std::string comparerName = "System.Collections.Generic.GenericEqualityComparer`1[" + keyType + "]";
    std::string pairName = "System.Collections.Generic.KeyValuePair`2" + typeArgs;
    std::string pairArrayName = pairName + "[]";

    // Id 1 is the root object and id 2 the library; the records of the table's own classes below
    // cite that library by its number.
    mOut.Header(1);
    mOut.Library(2, kAssembly);
    mOut.ClassWithMembersAndTypes(1, mRowClass + "Collection",
                                  {{"mDict", {BinaryType::SystemClass, PrimitiveType::None, dictName}}}, 2);
    // The id is taken before the dictionary is written, so that the root can refer forward to it.
    // Comparer, pair array and rows are handled the same way.
    int32_t dictId = NewId();
    mOut.Reference(dictId);

    std::vector<nrbf::NrbfWriter::Member> dictMembers = {
        {"Version", Prim(PrimitiveType::Int32)},
        {"Comparer", {BinaryType::SystemClass, PrimitiveType::None, comparerName}},
        {"HashSize", Prim(PrimitiveType::Int32)},
    };
    // An empty dictionary stores no pair array at all.
    if (!keys.empty())
        dictMembers.push_back(
            {"KeyValuePairs", {BinaryType::SystemClass, PrimitiveType::None, pairArrayName}});
    mOut.SystemClassWithMembersAndTypes(dictId, dictName, dictMembers);
    int32_t comparerId = NewId();
    int32_t hashSize = 0;
    if (!keys.empty()) {
        // The bucket count the platform would choose: the smallest prime of at least the row count.
        hashSize = std::max<int32_t>(3, static_cast<int32_t>(keys.size()));
        // Trial division can stop once d * d exceeds n, since a larger factor would come with a
        // smaller one already tried.
        auto prime = [](int32_t n) {
            for (int32_t d = 2; d * d <= n; ++d)
                if (n % d == 0) return false;
            return true;
        };
        // With 8 rows, 8, 9 and 10 are passed over and the size becomes 11; with 7 rows it stays
        // 7, and a single row gives 3.
        while (!prime(hashSize))
            ++hashSize;
    }
    // Member values carry no names, so they must follow the order of dictMembers. The row count is
    // what goes into Version.
    mOut.Int32(static_cast<int32_t>(keys.size()));
    mOut.Reference(comparerId);
    mOut.Int32(hashSize);
    int32_t pairsId = keys.empty() ? 0 : NewId();
    if (!keys.empty()) mOut.Reference(pairsId);
    mOut.SystemClassWithMembersAndTypes(comparerId, comparerName, {});
    // Without keys no row ids are reserved, and the next call has to be Finish.
    if (keys.empty()) return;

    mOut.BinaryArray(pairsId, static_cast<uint32_t>(keys.size()),
                     {BinaryType::SystemClass, PrimitiveType::None, pairName}, 2);
    // The first pair spells out its class name and members, and later pairs cite that record by
    // id. Zero means that none has been written yet.
    int32_t pairMeta = 0;
    for (const Key& key : keys) {
        int32_t pairId = NewValueId();
        if (pairMeta == 0) {
            pairMeta = pairId;
            MemberType keyMember = textKeys ? MemberType{BinaryType::String, PrimitiveType::None, {}}
                                            : Prim(PrimitiveType::Int32);
            mOut.SystemClassWithMembersAndTypes(pairId, pairName,
                                                {{"key", keyMember}, {"value", OwnClass(mRowClass)}});
        } else {
            mOut.ClassWithId(pairId, pairMeta);
        }
        // The flag must agree with what each key holds; otherwise std::get throws.
        if (textKeys)
            mOut.ObjectString(NewId(), std::get<std::string>(key));
        else
            mOut.Int32(std::get<int>(key));
        // Remembered so that BeginRow can later give each row record the id its pair already
        // refers to.
        mRowIds.push_back(NewId());
        mOut.Reference(mRowIds.back());
    }
}

// Starting more rows than there were keys makes at() throw. The first row writes the class with
// its member list and later rows refer back to it, so each row must write its columns in the same
// order.
void FileWriter::BeginRow() {
    int32_t id = mRowIds.at(mRow);
    if (mRow == 0) {
        // The library member of a class record refers to library 2; member names must live on.
        mOut.ClassWithMembersAndTypes(id, mRowClass, mMembers, 2);
        mRowMetaId = id;
    } else {
        mOut.ClassWithId(id, mRowMetaId);
    }
}

// Writes the arrays of the row just finished. A row record holds only references to them, and
// their contents may not interrupt its member values, so they wait until the last column is done.
void FileWriter::EndRow() {
    auto deferred = std::move(mDeferred);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before the next
    // row adds to it.
    mDeferred.clear();
    for (auto& write : deferred)
        write();
    ++mRow;
}

// Moves the buffer out, so it is to be called once, after the last EndRow.
std::vector<uint8_t> FileWriter::Finish() {
    mOut.MessageEnd();
    return std::move(mOut.bytes());
}

void FileWriter::Write(int v) {
    mOut.Int32(v);
}
void FileWriter::Write(float v) {
    mOut.Single(v);
}
void FileWriter::Write(bool v) {
    mOut.Boolean(v);
}
// A string is written in place, with its own id, and not deferred as arrays are. None becomes a
// null record, which keeps it distinct from an empty string when read back.
void FileWriter::Write(const TableText& v) {
    if (v)
        mOut.ObjectString(NewId(), *v);
    else
        mOut.Null();
}

// Puts a reference into the row and leaves the contents to EndRow. The lambda holds the array by
// reference, so the caller must keep it alive and unchanged until then; the same goes for the
// other array overloads.
void FileWriter::Write(const IntArray& v) {
    int32_t id = NewId();
    mOut.Reference(id);
    mDeferred.push_back([this, id, &v] {
        mOut.ArrayOfPrimitive(id, PrimitiveType::Int32, v.data(), static_cast<uint32_t>(v.size()));
    });
}
void FileWriter::Write(const FloatArray& v) {
    int32_t id = NewId();
    mOut.Reference(id);
    mDeferred.push_back([this, id, &v] {
        mOut.ArrayOfPrimitive(id, PrimitiveType::Single, v.data(), static_cast<uint32_t>(v.size()));
    });
}
void FileWriter::Write(const BoolArray& v) {
    int32_t id = NewId();
    mOut.Reference(id);
    mDeferred.push_back([this, id, &v] {
        // A vector of bool has no plain array behind it, so the flags are expanded to one byte
        // each before writing.
        std::vector<uint8_t> bytes(v.begin(), v.end());
        mOut.ArrayOfPrimitive(id, PrimitiveType::Boolean, bytes.data(), static_cast<uint32_t>(bytes.size()));
    });
}
void FileWriter::Write(const TextArray& v) {
    int32_t id = NewId();
    mOut.Reference(id);
    mDeferred.push_back([this, id, &v] {
        // The array record states only the count, so exactly that many strings must come right
        // after it.
        mOut.ArrayOfString(id, static_cast<uint32_t>(v.size()));
        for (const auto& s : v)
            mOut.ObjectString(NewId(), s);
    });
}

// Ranges stand in place inside the row or array, not behind a reference. Only the pair of bounds
// chosen by isInt is written; callers pass zeros for the other.
void FileWriter::Range(std::string_view className, bool isInt, float fmin, float fmax, int imin, int imax) {
    int32_t id = NewValueId();
    auto it = mValueMeta.find(std::string(className));
    if (it == mValueMeta.end()) {
        PrimitiveType t = isInt ? PrimitiveType::Int32 : PrimitiveType::Single;
        mOut.ClassWithMembersAndTypes(id, className, {{"min", Prim(t)}, {"max", Prim(t)}}, 2);
        // Recorded at the moment of writing, so the full description comes first in the file
        // whether the first range sits in a row or in a deferred array. It then serves all later
        // rows too.
        mValueMeta.emplace(std::string(className), id);
    } else {
        mOut.ClassWithId(id, it->second);
    }
    if (isInt) {
        mOut.Int32(imin);
        mOut.Int32(imax);
    } else {
        mOut.Single(fmin);
        mOut.Single(fmax);
    }
}

void FileWriter::Write(const TRange& v) {
    Range("Tavrine.TRange", false, v.min, v.max, 0, 0);
}
void FileWriter::Write(const TRangeInt& v) {
    Range("Tavrine.TRangeInt", true, 0, 0, v.min, v.max);
}

// Both the array and the class name are used only at EndRow. The name is a view, which is fine for
// the string literals passed here but would dangle with a temporary string.
template <class A> void FileWriter::RangeArrayOf(const A& v, std::string_view className) {
    int32_t id = NewId();
    mOut.Reference(id);
    mDeferred.push_back([this, id, &v, className] {
        mOut.BinaryArray(id, static_cast<uint32_t>(v.size()), OwnClass(className), 2);
        for (const auto& r : v)
            Write(r);
    });
}

void FileWriter::Write(const RangeArray& v) {
    RangeArrayOf(v, "Tavrine.TRange");
}
void FileWriter::Write(const RangeIntArray& v) {
    RangeArrayOf(v, "Tavrine.TRangeInt");
}

// Fills the three members that MemberTypes lists for this column: the two arrays, then null for
// the dictionary.
void FileWriter::Write(const DictColumn& v) {
    if (v.stored) {
        // A dictionary read from a file that carried it is written back as the two arrays.
        auto keys = std::make_shared<IntArray>();
        auto values = std::make_shared<FloatArray>();
        // Keys and values are pushed together, so equal positions in the two arrays belong to one
        // entry.
        for (const auto& [k, x] : *v.stored) {
            keys->push_back(k);
            values->push_back(x);
        }
        // The deferred writes refer to these arrays after this function has returned; shared
        // ownership in mKeep stops them from being destroyed before EndRow.
        mKeep.push_back(keys);
        mKeep.push_back(values);
        Write(*keys);
        Write(*values);
    } else {
        Write(v.keys);
        Write(v.values);
    }
    // The dictionary itself is left for the game to build from the arrays.
    mOut.Null();
}

} // namespace tavrine::tablefile
