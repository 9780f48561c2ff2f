/*
 * Holds the tables of a decoded object graph and answers lookups in them. Register ties an object
 * id to its index in `objects`, and Find turns the id back into that index; Deref and root build
 * on Find and give null for an id it does not know. A class object's members and their names are
 * joined by position: the names sit in `metas`, the values in one shared `values` list. Arrays of
 * primitives stay as raw bytes until RawElement decodes one element.
 */
#include "tables/nrbf/NrbfGraph.h"

#include <algorithm>
#include <climits>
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
    // 0 stands for a type without a fixed width here, so it must not be taken as an element
    // stride.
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

namespace {
// Ids up to this far beyond the object count index the dense tables.
constexpr uint32_t kDenseSlack = 4096;
} // namespace

// The dense tables store index + 1, so a 0 slot means no object and comes out as -1; the object at
// index 0 is held as 1.
int64_t Graph::Find(int32_t id) const {
    if (id > 0 && static_cast<uint32_t>(id) < mPositive.size())
        return static_cast<int64_t>(mPositive[id]) - 1;
    // INT32_MIN has no positive counterpart in 32 bits, so negating it would overflow; it is
    // looked up in the sparse map, as is id 0.
    if (id < 0 && id != INT32_MIN && static_cast<uint32_t>(-id) < mNegative.size())
        return static_cast<int64_t>(mNegative[static_cast<uint32_t>(-id)]) - 1;
    auto it = mSparse.find(id);
    return it == mSparse.end() ? int64_t{-1} : static_cast<int64_t>(it->second);
}

bool Graph::Register(int32_t id, uint32_t index) {
    if (Find(id) >= 0) return false;
    uint32_t magnitude =
        id < 0 ? (id == INT32_MIN ? UINT32_MAX : static_cast<uint32_t>(-id)) : static_cast<uint32_t>(id);
    std::vector<uint32_t>& dense = id < 0 ? mNegative : mPositive;
    if (id != 0 && magnitude <= objects.size() + kDenseSlack) {
        if (magnitude >= dense.size()) {
            // Growing past ids already held in the sparse map would hide them: move them over.
            size_t old = dense.size();
            dense.resize(std::max<size_t>(magnitude + 1, dense.size() * 2), 0);
            for (auto it = mSparse.begin(); it != mSparse.end();) {
                // Widened to 64 bits first so that INT32_MIN can be negated.
                uint32_t m = it->first < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(it->first))
                                           : static_cast<uint32_t>(it->first);
                if ((it->first < 0) == (id < 0) && it->first != 0 && m >= old && m < dense.size()) {
                    dense[m] = it->second + 1;
                    it = mSparse.erase(it);
                } else {
                    ++it;
                }
            }
        }
        dense[magnitude] = index + 1;
        return true;
    }
    mSparse.emplace(id, index);
    return true;
}

void Graph::Clear() {
    metas.clear();
    objects.clear();
    values.clear();
    rootId = 0;
    std::fill(mPositive.begin(), mPositive.end(), 0);
    std::fill(mNegative.begin(), mNegative.end(), 0);
    mSparse.clear();
}

const Object* Graph::Deref(const Value& v) const {
    if (v.kind == Value::Kind::Object) return &objects[v.object];
    if (v.kind != Value::Kind::Reference) return nullptr;
    int64_t i = Find(v.reference);
    return i < 0 ? nullptr : &objects[static_cast<size_t>(i)];
}

const Object* Graph::root() const {
    int64_t i = Find(rootId);
    return i < 0 ? nullptr : &objects[static_cast<size_t>(i)];
}

const Value* Graph::Member(const Object& o, std::string_view name) const {
    if (o.kind != Object::Kind::Class) return nullptr;
    int i = metas[o.meta].MemberIndex(name);
    // Values lie in member order from `first`: the member at index 2 of an object with `first` 40
    // is values[42].
    return i < 0 ? nullptr : &values[o.first + static_cast<uint32_t>(i)];
}

Value Graph::RawElement(const Object& array, uint32_t i) const {
    Value v;
    v.kind = Value::Kind::Primitive;
    PrimitiveType t = array.elementType.primitive;
    v.primitive = t;
    const uint8_t* p = array.raw + static_cast<size_t>(i) * static_cast<size_t>(PrimitiveSize(t));
    uint64_t bits = 0;
    // Bytes are stored lowest first and joined from the top down, whatever the host's byte order:
    // an Int16 held as 2C 01 becomes 0x012C, which is 300.
    for (int b = PrimitiveSize(t) - 1; b >= 0; --b)
        bits = (bits << 8) | p[b];
    switch (t) {
    case PrimitiveType::Boolean:
        v.i = bits != 0;
        break;
    case PrimitiveType::SByte:
        // Narrowing before the signed store restores the sign: 0xFF is 255 in `bits` but -1 as
        // int8_t.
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
