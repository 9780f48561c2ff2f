#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrine::nrbf {

// Enumerations of the binary object-serialization stream format.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Fixed size of a primitive in the stream; 0 for the variable ones (Char, Decimal) and invalid codes.
int PrimitiveSize(PrimitiveType type);
bool IsValidPrimitive(uint8_t code);

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // for Primitive and PrimitiveArray
    std::string_view className;                    // for SystemClass and Class
};

struct ClassMeta {
    std::string_view name;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;
    // Index of a member by name, or -1.
    int MemberIndex(std::string_view member) const;
};

// A member value or array element. Texts point into the bytes the graph was read from.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    uint32_t object = 0;   // Object: index into Graph::objects
    int32_t reference = 0; // Reference: object id, resolved through Graph::Deref
    union {
        int64_t i = 0;
        uint64_t u;
        double d;
    };
};

struct Object {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    int32_t id = 0;
    uint32_t meta = 0;      // Class: index into Graph::metas
    uint32_t first = 0;     // Class and Array: first of `count` values in Graph::values
    uint32_t count = 0;     // members or elements
    std::string_view text;  // String
    MemberType elementType; // Array
    // Arrays of fixed-size primitives keep their elements as raw little-endian bytes.
    const uint8_t* raw = nullptr;
};

// Every record of one stream; references are resolved on access, since the format writes
// referenced objects after the objects that point at them.
struct Graph {
    std::vector<ClassMeta> metas;
    std::vector<Object> objects;
    std::vector<Value> values;
    int32_t rootId = 0;

    // Index of the object with `id`, or -1. Ids are dense in practice (the serializer counts up from
    // 1, and down from -1 for value records), so they index two tables; others fall back to a map.
    int64_t Find(int32_t id) const;
    // False when the id is already taken.
    bool Register(int32_t id, uint32_t index);
    // Empties the graph but keeps its storage for the next read.
    void Clear();

    // The object a value stands for (inline or by reference); none for nulls, primitives and
    // dangling references.
    const Object* Deref(const Value& v) const;
    const Object* root() const;
    const ClassMeta& MetaOf(const Object& o) const { return metas[o.meta]; }
    const Value& Member(const Object& o, uint32_t i) const { return values[o.first + i]; }
    // A class object's member by name; none when absent.
    const Value* Member(const Object& o, std::string_view name) const;
    // Raw element i of a primitive array, widened: integers and booleans in i, reals in d.
    Value RawElement(const Object& array, uint32_t i) const;

private:
    std::vector<uint32_t> mPositive; // id -> index + 1, 0 for none
    std::vector<uint32_t> mNegative; // -id -> index + 1
    std::unordered_map<int32_t, uint32_t> mSparse;
};

} // namespace tavrine::nrbf
