#include "tables/nrbf/NrbfGraph.h"

#include <cstring>

namespace tavrine::nrbf {

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

bool IsValidPrimitive(uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

int ClassMeta::MemberIndex(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

const Object* Graph::Deref(const Value& v) const {
    if (v.kind == Value::Kind::Object) return &objects[v.object];
    if (v.kind != Value::Kind::Reference) return nullptr;
    auto it = idIndex.find(v.reference);
    return it == idIndex.end() ? nullptr : &objects[it->second];
}

const Object* Graph::root() const {
    auto it = idIndex.find(rootId);
    return it == idIndex.end() ? nullptr : &objects[it->second];
}

const Value* Graph::Member(const Object& o, std::string_view name) const {
    if (o.kind != Object::Kind::Class) return nullptr;
    int i = metas[o.meta].MemberIndex(name);
    return i < 0 ? nullptr : &values[o.first + static_cast<uint32_t>(i)];
}

Value Graph::RawElement(const Object& array, uint32_t i) const {
    Value v;
    v.kind = Value::Kind::Primitive;
    PrimitiveType t = array.elementType.primitive;
    v.primitive = t;
    const uint8_t* p = array.raw + static_cast<size_t>(i) * static_cast<size_t>(PrimitiveSize(t));
    uint64_t bits = 0;
    for (int b = PrimitiveSize(t) - 1; b >= 0; --b)
        bits = (bits << 8) | p[b];
    switch (t) {
    case PrimitiveType::Boolean:
        v.i = bits != 0;
        break;
    case PrimitiveType::SByte:
        v.i = static_cast<int8_t>(bits);
        break;
    case PrimitiveType::Int16:
        v.i = static_cast<int16_t>(bits);
        break;
    case PrimitiveType::Int32:
        v.i = static_cast<int32_t>(bits);
        break;
    case PrimitiveType::Single: {
        float f;
        uint32_t b32 = static_cast<uint32_t>(bits);
        std::memcpy(&f, &b32, 4);
        v.d = f;
        break;
    }
    case PrimitiveType::Double:
        std::memcpy(&v.d, &bits, 8);
        break;
    default:
        v.u = bits;
        break; // unsigned and 64-bit kinds
    }
    return v;
}

} // namespace tavrine::nrbf
