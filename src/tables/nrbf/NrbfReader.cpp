/*
 * Parses a serialized byte stream into a Graph in one forward pass. Run checks the header, then
 * hands each top-level record to ReadValueRecord, which passes classes and arrays to ReadClass and
 * ReadArray; those call back into it for nested values, so the recursion follows the nesting of
 * the data. All of them share the cursor mPos and append to the graph's lists, linking entries by
 * index because the lists can move as they grow. References are stored as bare ids, and only the
 * root is looked up, once the end record is reached. A failed check throws Fault, which Read turns
 * into an error text and an emptied graph.
 */
#include "tables/nrbf/NrbfReader.h"

#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

namespace tavrine::nrbf {

namespace {

// Thrown by Fail and caught in Read, so an error deep inside nested records unwinds the whole
// recursion without each level having to pass it up.
struct Fault {
    std::string what;
};

// Keeps mPos <= mSize at all times: the cursor only advances after a check against the bytes left.
// Names and texts go into the graph as views of the input, not as copies.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, Graph& graph)
        : mData(bytes.data()), mSize(bytes.size()), mGraph(graph),
          // Null runs let a few bytes declare many elements; this caps what a file can make us allocate.
          mValueBudget(bytes.size() * 4 + 1024) {}

    void Run() {
        mRecordStart = 0;
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialized object stream (no header record)");
        mGraph.rootId = I32();
        I32(); // header id
        int32_t major = I32();
        I32(); // minor version
        if (major != 1) Fail("unsupported stream version " + std::to_string(major));
        for (;;) {
            mRecordStart = mPos;
            // Running out of bytes is an error even between records, since a complete stream must
            // close with MessageEnd. Bytes after that record are ignored.
            if (mPos >= mSize)
                Fail("truncated stream at byte " + std::to_string(mPos) + " (no end of message)");
            uint8_t type = mData[mPos];
            if (type == static_cast<uint8_t>(RecordType::MessageEnd)) {
                ++mPos;
                break;
            }
            // The returned value is dropped because a top-level object stays reachable through its
            // id. The null pointer makes a null run at this level an error.
            ReadValueRecord(0, nullptr);
        }
        // Checked last, because the root can only be looked up after its record has been read and
        // registered.
        if (!mGraph.root()) Fail("root object " + std::to_string(mGraph.rootId) + " is missing");
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    // Where the record being read starts, used only in messages. ReadValueRecord puts the outer
    // position back after a nested record, so a later fault in the outer one names the right byte.
    size_t mRecordStart = 0;
    Graph& mGraph;
    size_t mValueBudget;

    [[noreturn]] void Fail(std::string what) { throw Fault{std::move(what)}; }
    [[noreturn]] void Truncated() { Fail("truncated record at byte " + std::to_string(mRecordStart)); }
    [[noreturn]] void Bad(const std::string& what) {
        Fail(what + " in record at byte " + std::to_string(mRecordStart));
    }

    // Cannot wrap below zero, because mPos never passes mSize.
    size_t Left() const { return mSize - mPos; }
    void Need(size_t n) {
        // Compares against the bytes left rather than computing mPos + n, which could overflow for
        // a huge n.
        if (Left() < n) Truncated();
    }
    uint8_t U8() {
        Need(1);
        return mData[mPos++];
    }
    // Starts from the highest byte and shifts down to the lowest: bytes 34 12 (hex) with n = 2
    // give 0x12, then 0x1234.
    uint64_t LittleEndian(int n) {
        Need(static_cast<size_t>(n));
        uint64_t v = 0;
        for (int b = n - 1; b >= 0; --b)
            v = (v << 8) | mData[mPos + static_cast<size_t>(b)];
        mPos += static_cast<size_t>(n);
        return v;
    }
    // The stream is little-endian like every platform the game runs on; the hot reads copy directly.
    template <class T> T Raw() {
        static_assert(std::endian::native == std::endian::little);
        Need(sizeof(T));
        T v;
        // Records are packed without padding, so the value may sit at any alignment; memcpy copes
        // with that where a pointer cast would not.
        std::memcpy(&v, mData + mPos, sizeof(T));
        mPos += sizeof(T);
        return v;
    }
    int32_t I32() { return Raw<int32_t>(); }
    // A count that must be non-negative and, at `minBytes` each, fit in what is left.
    uint32_t Count(size_t minBytes, const char* what) {
        int32_t n = I32();
        if (n < 0) Bad(std::string("negative ") + what);
        // The product is taken in 64 bits so it cannot wrap. With minBytes 0 the size check is
        // left to the caller, as array lengths need, where a null run covers many elements in a
        // few bytes.
        if (minBytes > 0 && static_cast<uint64_t>(n) * minBytes > Left()) Truncated();
        return static_cast<uint32_t>(n);
    }

    // The length comes in groups of 7 bits, lowest first, and the high bit of a byte says another
    // follows. Bytes AC 02 (hex) give 44 + (2 << 7) = 300. The result is a view into the input and
    // counts bytes, not characters.
    std::string_view String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Five bytes reach shift 28; a sixth would shift past the 32 bits of length.
            if (shift > 28) Bad("string length too long");
            uint8_t b = U8();
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // The fifth byte can set bit 31, which would be a negative length in the format's signed
        // 32-bit terms.
        if (length > 0x7fffffffu) Bad("string length too long");
        Need(length);
        std::string_view s(reinterpret_cast<const char*>(mData + mPos), length);
        mPos += length;
        return s;
    }

    PrimitiveType PrimitiveCode() {
        uint8_t code = U8();
        if (!IsValidPrimitive(code)) Bad("invalid primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    Value Primitive(PrimitiveType t) {
        Value v;
        PrimitiveInto(v, t);
        return v;
    }

    // Writes in place: most members are primitives, and building them in the values list avoids a
    // copy through a temporary on the hottest path of a load.
    void PrimitiveInto(Value& v, PrimitiveType t) {
        // v may be a slot in the graph's values list. Nothing below appends to that list, so the
        // reference stays valid; keep it that way.
        v.kind = Value::Kind::Primitive;
        v.primitive = t;
        switch (t) {
        case PrimitiveType::Boolean:
            v.i = U8() != 0;
            break;
        case PrimitiveType::Byte:
            v.i = U8();
            break;
        case PrimitiveType::SByte:
            // The cast to a signed type comes first so the sign is extended: byte FF is stored as
            // -1, while the Byte case stores 255.
            v.i = static_cast<int8_t>(U8());
            break;
        case PrimitiveType::Int16:
            v.i = static_cast<int16_t>(LittleEndian(2));
            break;
        case PrimitiveType::UInt16:
            v.i = static_cast<uint16_t>(LittleEndian(2));
            break;
        case PrimitiveType::Int32:
            v.i = I32();
            break;
        case PrimitiveType::UInt32:
            v.i = static_cast<uint32_t>(LittleEndian(4));
            break;
        case PrimitiveType::Single:
            // Widened to double, so both real types are read from d.
            v.d = Raw<float>();
            break;
        case PrimitiveType::Double: {
            uint64_t bits = LittleEndian(8);
            std::memcpy(&v.d, &bits, 8);
            break;
        }
        case PrimitiveType::Char: {
            // One UTF-8 encoded character.
            uint8_t lead = U8();
            // The top bits of the lead byte give the number of bytes that follow: 0xxxxxxx none,
            // 110xxxxx one, 1110xxxx two, 11110xxx three. A continuation byte in this place
            // matches none of them and is refused.
            int extra = lead < 0x80         ? 0
                        : (lead >> 5) == 6  ? 1
                        : (lead >> 4) == 14 ? 2
                        : (lead >> 3) == 30 ? 3
                                            : -1;
            if (extra < 0) Bad("invalid character");
            // The shifted mask keeps the payload bits of the lead byte: 1f, 0f or 07 (hex) for
            // one, two or three extra bytes. For C3 A9 that leaves 3, and the loop makes (3 << 6)
            // | 0x29 = 233.
            uint32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
            for (int k = 0; k < extra; ++k) {
                uint8_t c = U8();
                if ((c & 0xc0) != 0x80) Bad("invalid character");
                cp = (cp << 6) | (c & 0x3f);
            }
            v.i = cp;
            break;
        }
        case PrimitiveType::Decimal:
            // The text is read only to move the cursor past it; the value is marked as a primitive
            // but its number stays 0.
            String();
            break; // written as text; no table column uses it
        default:
            v.u = LittleEndian(8);
            break; // Int64, UInt64, TimeSpan, DateTime
        }
    }

    // Stores a copy of o, so kind, first, count, text and raw have to be set before the call;
    // later changes to the caller's object do not reach the graph.
    uint32_t AddObject(const Object& o) {
        auto index = static_cast<uint32_t>(mGraph.objects.size());
        // The id is registered with the index the object is about to take, so the push must follow
        // directly with nothing added in between.
        if (!mGraph.Register(o.id, index)) Bad("object id " + std::to_string(o.id) + " used twice");
        mGraph.objects.push_back(o);
        return index;
    }

    // Appends one unbroken block, because members and elements are found as first + i. Nested
    // objects place their own blocks behind it. New slots start as Null.
    uint32_t AllocValues(uint32_t count) {
        // A stream of 100 bytes may hold 100 * 4 + 1024 = 1424 values over all its objects
        // together.
        if (mGraph.values.size() + count > mValueBudget) Bad("more elements than the file can hold");
        auto first = static_cast<uint32_t>(mGraph.values.size());
        mGraph.values.resize(mGraph.values.size() + count);
        return first;
    }

    static Value ObjectValue(uint32_t index) {
        Value v;
        v.kind = Value::Kind::Object;
        v.object = index;
        return v;
    }

    // Reads whatever follows a type code. String, Object, ObjectArray and StringArray carry
    // nothing more, so no bytes are consumed for them.
    MemberType AdditionalInfo(BinaryType bt) {
        MemberType t;
        t.binaryType = bt;
        switch (bt) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.primitive = PrimitiveCode();
            break;
        case BinaryType::SystemClass:
            t.className = String();
            break;
        case BinaryType::Class:
            t.className = String();
            I32(); // library id: classes are matched by name alone
            break;
        default:
            break;
        }
        // Char and Decimal also report size 0, but only because their length varies, so they are
        // let through. Other types of size 0 have no encoding to read as a member.
        if (bt == BinaryType::Primitive && PrimitiveSize(t.primitive) == 0 &&
            t.primitive != PrimitiveType::Char && t.primitive != PrimitiveType::Decimal)
            Bad("invalid primitive member type");
        return t;
    }

    BinaryType BinaryTypeCode() {
        uint8_t code = U8();
        // Keeps the cast below within the declared enumerators.
        if (code > 7) Bad("invalid member type " + std::to_string(code));
        return static_cast<BinaryType>(code);
    }

    // Finds or reads the member layout, reserves one value slot per member, registers the object
    // and only then fills the slots. A nested record can thus already use this object's id as its
    // metadata.
    uint32_t ReadClass(RecordType rt, int depth) {
        Object o;
        o.kind = Object::Kind::Class;
        o.id = I32();
        if (rt == RecordType::ClassWithId) {
            int32_t metaId = I32();
            // Metadata is named by the id of an earlier class object, not by an id of its own.
            // That object may itself be a ClassWithId record, since each one copies the index of
            // the layout.
            int64_t earlier = mGraph.Find(metaId);
            if (earlier < 0 || mGraph.objects[static_cast<size_t>(earlier)].kind != Object::Kind::Class)
                Bad("class record refers to unknown metadata " + std::to_string(metaId));
            o.meta = mGraph.objects[static_cast<size_t>(earlier)].meta;
        } else {
            ClassMeta meta;
            meta.name = String();
            // Each name takes at least its one length byte, so the count is bounded by the bytes
            // left before anything is reserved.
            uint32_t count = Count(1, "member count");
            meta.memberNames.reserve(count);
            for (uint32_t i = 0; i < count; ++i)
                meta.memberNames.push_back(String());
            bool typed = rt == RecordType::ClassWithMembersAndTypes ||
                         rt == RecordType::SystemClassWithMembersAndTypes;
            // Without type information every member keeps the default type Object, so each value
            // is read as a full record.
            meta.memberTypes.resize(count);
            if (typed) {
                Need(count);
                // All type codes come first and the extra data after them, hence two loops. An
                // Int32 member followed by a String member is stored as 0 1, then 8 for the Int32
                // alone.
                for (uint32_t i = 0; i < count; ++i)
                    meta.memberTypes[i].binaryType = BinaryTypeCode();
                for (uint32_t i = 0; i < count; ++i)
                    meta.memberTypes[i] = AdditionalInfo(meta.memberTypes[i].binaryType);
            }
            if (rt == RecordType::ClassWithMembersAndTypes || rt == RecordType::ClassWithMembers)
                I32(); // library
            o.meta = static_cast<uint32_t>(mGraph.metas.size());
            mGraph.metas.push_back(std::move(meta));
        }
        uint32_t count = static_cast<uint32_t>(mGraph.metas[o.meta].memberNames.size());
        // Every member value takes at least one byte, so a larger count cannot be satisfied;
        // checked before slots are allocated.
        if (count > Left()) Truncated();
        o.count = count;
        o.first = AllocValues(count);
        uint32_t index = AddObject(o);
        for (uint32_t i = 0; i < count; ++i) {
            // Take the type before reading: nested records may grow the meta list.
            const MemberType& t = mGraph.metas[o.meta].memberTypes[i];
            if (t.binaryType == BinaryType::Primitive) {
                PrimitiveInto(mGraph.values[o.first + i], t.primitive);
            } else {
                // The nested read can grow and move both the metas and the values lists. Don't use
                // t after this call, and look up the slot only once it has returned.
                Value v = ReadValueRecord(depth + 1, nullptr);
                mGraph.values[o.first + i] = v;
            }
        }
        return index;
    }

    // Steps by one for a value and by the run length for a null run. With length 5, a value, a run
    // of 3 and another value move i through 1, 4 and 5.
    void ReadElements(uint32_t first, uint32_t length, int depth) {
        for (uint32_t i = 0; i < length;) {
            // Has to start at 0 for every record, because ReadValueRecord writes it only for a
            // null run. A single ObjectNull leaves it 0 and is stored like any value.
            uint32_t run = 0;
            Value v = ReadValueRecord(depth + 1, &run);
            if (run > 0) {
                if (run > length - i) Bad("null run past the end of the array");
                i += run; // the slots are already null
            } else {
                mGraph.values[first + i++] = v;
            }
        }
    }

    // Primitives of fixed size stay in the input as a raw pointer; all other elements get slots in
    // the values list.
    uint32_t ReadArray(RecordType rt, int depth) {
        Object o;
        o.kind = Object::Kind::Array;
        o.id = I32();
        uint32_t length = 0;
        if (rt == RecordType::BinaryArray) {
            uint8_t shape = U8();
            if (shape > 5) Bad("invalid array shape " + std::to_string(shape));
            int32_t rank = I32();
            // Tables only hold one-dimensional arrays (jagged ones are arrays of arrays).
            if (rank != 1) Bad("unsupported array rank " + std::to_string(rank));
            // The length is not held against the bytes left yet, because the smallest element size
            // depends on the element type read further down.
            length = Count(0, "array length");
            // Shapes from 3 up carry a lower bound. It is dropped, so elements are indexed from 0
            // whatever the stream says.
            if (shape >= 3) I32(); // lower bound
            o.elementType = AdditionalInfo(BinaryTypeCode());
        } else {
            length = Count(0, "array length");
            if (rt == RecordType::ArraySinglePrimitive) {
                o.elementType.binaryType = BinaryType::Primitive;
                o.elementType.primitive = PrimitiveCode();
            } else {
                o.elementType.binaryType =
                    rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        o.count = length;
        if (o.elementType.binaryType == BinaryType::Primitive) {
            int size = PrimitiveSize(o.elementType.primitive);
            if (size > 0) {
                // Checked before the pointer is stored, so the whole block of length * size bytes
                // lies inside the input. No value slots are used and first stays 0, so these
                // elements are read with RawElement, not Member.
                if (static_cast<uint64_t>(length) * static_cast<uint64_t>(size) > Left()) Truncated();
                o.raw = mData + mPos;
                mPos += static_cast<size_t>(length) * static_cast<size_t>(size);
                return AddObject(o);
            }
            // Variable-size characters or decimals: one value each.
            if (length > Left()) Truncated();
            o.first = AllocValues(length);
            uint32_t index = AddObject(o);
            for (uint32_t i = 0; i < length; ++i)
                mGraph.values[o.first + i] = Primitive(o.elementType.primitive);
            return index;
        }
        // Every element takes at least one byte, or shares a null run with others.
        if (length > Left() * 256 + 256) Truncated();
        o.first = AllocValues(length);
        // Registered before its elements are read, so the array's index precedes those of the
        // objects nested in it.
        uint32_t index = AddObject(o);
        ReadElements(o.first, length, depth);
        return index;
    }

    // One record where a value is expected. `nullRun` receives the count of a null run when the
    // caller is filling an array; elsewhere a run is an error.
    Value ReadValueRecord(int depth, uint32_t* nullRun) {
        // Top-level records have depth 0 and each level of nesting adds one, so depth 64 is still
        // read and 65 fails. This bounds the call stack.
        if (depth > NrbfReader::kMaxDepth) Bad("objects nested too deep");
        // Repeats only for library records, which can stand in front of a value without being one.
        for (;;) {
            size_t outerStart = mRecordStart;
            mRecordStart = mPos;
            uint8_t code = U8();
            auto rt = static_cast<RecordType>(code);
            Value v;
            switch (rt) {
            case RecordType::BinaryLibrary:
                I32();
                String();
                // Restored before looping, since the next pass saves mRecordStart again and would
                // otherwise take the library record for the outer one.
                mRecordStart = outerStart;
                continue;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                v = ObjectValue(ReadClass(rt, depth));
                break;
            // A string becomes an object with an id, so later references can share it.
            case RecordType::BinaryObjectString: {
                Object o;
                o.kind = Object::Kind::String;
                o.id = I32();
                o.text = String();
                v = ObjectValue(AddObject(o));
                break;
            }
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                v = ObjectValue(ReadArray(rt, depth));
                break;
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType t = PrimitiveCode();
                v = Primitive(t);
                break;
            }
            // The id is not checked here, because its object may come later in the stream.
            case RecordType::MemberReference:
                v.kind = Value::Kind::Reference;
                v.reference = I32();
                break;
            case RecordType::ObjectNull:
                break;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!nullRun) Bad("null run outside an array");
                uint32_t run = rt == RecordType::ObjectNullMultiple256 ? U8() : Count(0, "null count");
                // ReadElements tells a run from a value by run > 0, so a run of 0 would be stored
                // as an element.
                if (run == 0) Bad("empty null run");
                *nullRun = run;
                break;
            }
            default:
                Bad("unexpected record type " + std::to_string(code));
            }
            mRecordStart = outerStart;
            return v;
        }
    }
};

} // namespace

bool NrbfReader::Read(std::span<const uint8_t> bytes, Graph& graph, std::string& error) {
    // Cleared at the start because records are appended, and again after a failure so the caller
    // never sees a half-built graph. On success error is left as it was.
    graph.Clear();
    try {
        Parser(bytes, graph).Run();
        return true;
    } catch (const Fault& fault) {
        error = fault.what;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::length_error&) {
        error = "out of memory";
    }
    graph.Clear();
    return false;
}

} // namespace tavrine::nrbf
