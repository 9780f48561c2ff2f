#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tables/nrbf/NrbfGraph.h"

namespace tavrine::nrbf {

// Appends the records of one serialized object graph. The caller decides the layout; this class
// only knows each record's encoding.
class NrbfWriter {
public:
    struct Member {
        std::string_view name;
        MemberType type;
    };

    void Header(int32_t rootId);
    void Library(int32_t libraryId, std::string_view name);
    // A class record with member names and types; the member values follow it.
    void ClassWithMembersAndTypes(int32_t id, std::string_view className, const std::vector<Member>& members,
                                  int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t id, std::string_view className,
                                        const std::vector<Member>& members);
    // A class record that reuses the members of the earlier record `metadataId`.
    void ClassWithId(int32_t id, int32_t metadataId);
    void ObjectString(int32_t id, std::string_view text);
    void Reference(int32_t id);
    void Null();
    void ArrayOfPrimitive(int32_t id, PrimitiveType type, const void* data, uint32_t count);
    void ArrayOfString(int32_t id, uint32_t count);
    // A one-dimensional typed array whose elements are records that follow it.
    void BinaryArray(int32_t id, uint32_t count, const MemberType& elementType, int32_t libraryId);
    void MessageEnd();

    void Int32(int32_t v);
    void Single(float v);
    void Boolean(bool v);
    void String(std::string_view s);

    std::vector<uint8_t>& bytes() { return mBytes; }

private:
    void U8(uint8_t v) { mBytes.push_back(v); }
    void MemberTypes(const std::vector<Member>& members, int32_t libraryId);
    void AdditionalInfo(const MemberType& t, int32_t libraryId);

    std::vector<uint8_t> mBytes;
};

} // namespace tavrine::nrbf
