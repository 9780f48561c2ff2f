/*
 * Encodes records by appending to one byte vector; nothing is checked or patched later. The caller
 * opens with Header and closes with MessageEnd. Class and array records, apart from
 * ArrayOfPrimitive, hold only a description, so the caller must follow them with exactly the
 * declared number of values. Primitive members are written bare with Int32, Single or Boolean, and
 * other values as records such as ObjectString, Reference or Null.
 */
#include "tables/nrbf/NrbfWriter.h"

#include <cstring>

namespace tavrine::nrbf {

// Writes the low byte first: 258 becomes 02 01 00 00. The shifts work on an unsigned copy, so -1
// comes out as four FF bytes.
void NrbfWriter::Int32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        U8(static_cast<uint8_t>(u >> (8 * i)));
}

// Sends the bit pattern, not the converted number: 1.0 is 3F800000 in hex and is written as 00 00
// 80 3F.
void NrbfWriter::Single(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Int32(static_cast<int32_t>(bits));
}

void NrbfWriter::Boolean(bool v) {
    U8(v ? 1 : 0);
}

void NrbfWriter::String(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes AC
    // 02. The loop runs at least once, so an empty text still writes its length byte 0.
    do {
        uint8_t b = n & 0x7f;
        n >>= 7;
        U8(n ? (b | 0x80) : b);
    } while (n);
    mBytes.insert(mBytes.end(), s.begin(), s.end());
}

void NrbfWriter::Header(int32_t rootId) {
    U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    Int32(rootId);
    // The header id, then version 1.0 as two numbers; the reader refuses any major version but 1.
    Int32(-1);
    Int32(1);
    Int32(0);
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Int32(libraryId);
    String(name);
}

// Must stay in step with the reader's AdditionalInfo: a type that writes extra data here has to
// consume the same there.
void NrbfWriter::AdditionalInfo(const MemberType& t, int32_t libraryId) {
    switch (t.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        U8(static_cast<uint8_t>(t.primitive));
        break;
    case BinaryType::SystemClass:
        String(t.className);
        break;
    case BinaryType::Class:
        String(t.className);
        Int32(libraryId);
        break;
    default:
        break;
    }
}

// Three separate passes, because the format groups all names, then all type codes, then all extra
// data. Every member of type Class gets the same library id.
void NrbfWriter::MemberTypes(const std::vector<Member>& members, int32_t libraryId) {
    Int32(static_cast<int32_t>(members.size()));
    for (const auto& m : members)
        String(m.name);
    for (const auto& m : members)
        U8(static_cast<uint8_t>(m.type.binaryType));
    for (const auto& m : members)
        AdditionalInfo(m.type, libraryId);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t id, std::string_view className,
                                          const std::vector<Member>& members, int32_t libraryId) {
    U8(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
    Int32(id);
    String(className);
    MemberTypes(members, libraryId);
    Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t id, std::string_view className,
                                                const std::vector<Member>& members) {
    U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    Int32(id);
    String(className);
    // A system class record ends without a library id. The 0 would be written only for a member of
    // type Class.
    MemberTypes(members, 0);
}

// metadataId has to be the id of a class record written earlier; the values follow in that
// record's member order.
void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
    U8(static_cast<uint8_t>(RecordType::ClassWithId));
    Int32(id);
    Int32(metadataId);
}

void NrbfWriter::ObjectString(int32_t id, std::string_view text) {
    U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    Int32(id);
    String(text);
}

// The id may belong to an object that is written later.
void NrbfWriter::Reference(int32_t id) {
    U8(static_cast<uint8_t>(RecordType::MemberReference));
    Int32(id);
}

void NrbfWriter::Null() {
    U8(static_cast<uint8_t>(RecordType::ObjectNull));
}

// Complete in itself: data must hold count elements of the given type, and no element records
// follow. The type needs a fixed size, as a size of 0 would copy nothing after the count has been
// written.
void NrbfWriter::ArrayOfPrimitive(int32_t id, PrimitiveType type, const void* data, uint32_t count) {
    U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
    Int32(id);
    Int32(static_cast<int32_t>(count));
    U8(static_cast<uint8_t>(type));
    // The stream is little-endian, as is every platform the game ships on.
    const auto* p = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), p, p + static_cast<size_t>(count) * static_cast<size_t>(PrimitiveSize(type)));
}

void NrbfWriter::ArrayOfString(int32_t id, uint32_t count) {
    U8(static_cast<uint8_t>(RecordType::ArraySingleString));
    Int32(id);
    Int32(static_cast<int32_t>(count));
}

void NrbfWriter::BinaryArray(int32_t id, uint32_t count, const MemberType& elementType, int32_t libraryId) {
    U8(static_cast<uint8_t>(RecordType::BinaryArray));
    Int32(id);
    // Shape 0 has no lower bound, so the rank and the length are followed directly by the element
    // type.
    U8(0); // single, zero-based
    Int32(1);
    Int32(static_cast<int32_t>(count));
    U8(static_cast<uint8_t>(elementType.binaryType));
    AdditionalInfo(elementType, libraryId);
}

void NrbfWriter::MessageEnd() {
    U8(static_cast<uint8_t>(RecordType::MessageEnd));
}

} // namespace tavrine::nrbf
