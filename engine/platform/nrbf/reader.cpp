/*
 * Decodes MS-NRBF bytes into a Document by recursive descent, and implements the lookups on the
 * decoded data. decode builds a Parser whose run reads the header, then top-level records until
 * MessageEnd. Objects go through object to classRecord or arrayRecord; these fetch their contents
 * with recordValue, which calls object again for an inline record. The methods share one cursor,
 * pos_, and one growing doc_, so they must consume fields exactly in stream order. A format error
 * at any depth throws ParseError, which decode turns into nullopt, so a half-filled Document is
 * never returned.
 */
#include "engine/platform/nrbf/reader.h"

#include <cstring>
#include <limits>
#include <set>
#include <sstream>

namespace eng::nrbf {

// TimeSpan and DateTime also keep their ticks in `integer`, but they fall to the default case and
// give nullopt, as do Single, Double and Decimal. A caller that wants ticks has to read the field
// directly.
std::optional<std::int64_t> Value::asInteger() const {
    if (kind != Kind::Primitive) {
        return std::nullopt;
    }
    switch (primitive) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64:
            return integer;
        case PrimitiveType::UInt64:
            // UInt64 has its own field because its upper half does not fit in int64:
            // 9223372036854775807 is returned as a number, 9223372036854775808 gives nullopt.
            if (unsignedInteger <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return static_cast<std::int64_t>(unsignedInteger);
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Names and values are parallel lists, matched by index. If a layout repeats a name, the first one
// wins. The pointer leads into `values`, so it lasts only as long as that vector is left
// unchanged.
const Value* Object::member(std::string_view name) const {
    if (kind != Kind::Class || !layout) {
        return nullptr;
    }
    // Bounded by both lists, since an Object whose values are not all filled in has fewer values
    // than its layout has names.
    for (size_t i = 0; i < layout->memberNames.size() && i < values.size(); ++i) {
        if (layout->memberNames[i] == name) {
            return &values[i];
        }
    }
    return nullptr;
}

// The pointer leads into the map node: it survives the insertion of other objects but not the
// destruction of the Document.
const Object* Document::find(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const Object* Document::deref(const Value& v) const {
    return v.isReference() ? find(v.ref) : nullptr;
}

// The `system` flag decides, not a library id of 0, because a stream may define a library under id
// 0. An id with no library also gives an empty string.
std::string Document::libraryOf(const ClassLayout& layout) const {
    if (layout.system) {
        return {};
    }
    auto it = libraries.find(layout.libraryId);
    return it == libraries.end() ? std::string() : it->second;
}

namespace {

// Thrown by Parser::fail and caught in decode; it is private to this source file.
struct ParseError {
    std::string what;
};

// Good for one run: the cursor and the counters are not reset, and run moves the document out. It
// keeps a view of the input and a reference to the limits, so both must outlive it.
class Parser {
  public:
    Parser(std::string_view in, const Limits& limits) : in_(in), limits_(limits) {}

    Document run() {
        if (in_.size() > limits_.maxBytes) {
            fail("stream of " + std::to_string(in_.size()) + " bytes is over the limit");
        }
        const size_t start = pos_;
        // The type byte is consumed by the test itself, so the cursor is put back before failing
        // to make the message name the byte that was wrong.
        if (static_cast<RecordType>(u8()) != RecordType::SerializedStreamHeader) {
            pos_ = start;
            fail("stream does not start with a serialization header");
        }
        doc_.rootId = i32();
        doc_.headerId = i32();
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0) {
            fail("unsupported format version " + std::to_string(major) + "." +
                 std::to_string(minor));
        }
        // Gives the header the root id as its id. Records are appended as they are met, outer
        // before inner, so the list stays in stream order.
        doc_.records.push_back({start, RecordType::SerializedStreamHeader, doc_.rootId});
        for (;;) {
            const size_t at = pos_;
            const auto type = static_cast<RecordType>(u8());
            // The only way out of the loop besides an error: a stream that stops without
            // MessageEnd fails in u8. Bytes after MessageEnd are not read.
            if (type == RecordType::MessageEnd) {
                doc_.records.push_back({at, type, 0});
                break;
            }
            // Only libraries and whole objects may stand at top level. Nulls, references and typed
            // primitives are accepted solely as members or elements, through recordValue.
            switch (type) {
                case RecordType::BinaryLibrary:
                    library(at);
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    object(type, at);
                    break;
                default:
                    pos_ = at;
                    fail(std::string("record ") + recordName(type) + " is not allowed here");
            }
        }
        // Checked only after the last record because a reference may come before the object it
        // names, which is also how cycles are written. The offset in these messages is the end of
        // the stream's records, so the id is what identifies the problem.
        for (std::int32_t ref : refs_) {
            if (!doc_.objects.count(ref)) {
                fail("reference to object " + std::to_string(ref) + " that is never defined");
            }
        }
        if (!doc_.objects.count(doc_.rootId)) {
            fail("root object " + std::to_string(doc_.rootId) + " is never defined");
        }
        // doc_ is a member, so without the explicit move the whole object graph would be copied.
        return std::move(doc_);
    }

  private:
    // Reports the current pos_, which is why callers that have already consumed a bad byte step
    // back first. Being noreturn, it lets functions such as object end in a failing branch without
    // returning a value.
    [[noreturn]] void fail(const std::string& why) const {
        throw ParseError{why + " (at byte " + std::to_string(pos_) + ")"};
    }

    static std::string recordName(RecordType type) {
        const std::string name = recordTypeName(type);
        if (name == "Unknown") {
            return "type " + std::to_string(static_cast<int>(type));
        }
        return name;
    }

    // Has to run before bytes are taken. It relies on pos_ never passing the end of the input;
    // otherwise the unsigned subtraction would wrap to a huge number and let the read through.
    void need(size_t n) const {
        if (in_.size() - pos_ < n) {
            fail("stream ends inside a record");
        }
    }
    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(in_[pos_++]);
    }
    // Lowest byte first: 0x10 0x27 gives 0x10 + (0x27 << 8) = 10000. Callers narrow the result to
    // the width and sign they need.
    std::uint64_t littleEndian(int bytes) {
        need(static_cast<size_t>(bytes));
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            // The inner cast to uint8_t matters where char is signed: a byte such as 0xF0 would
            // otherwise be sign-extended and set all the higher bits of v.
            v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_ + i])) << (8 * i);
        }
        pos_ += static_cast<size_t>(bytes);
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(littleEndian(4)); }

    // The length comes in groups of seven bits, lowest first, with the top bit of a byte meaning
    // that another follows. 0xAC 0x02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The bytes after it
    // are copied as they are, with no check of their encoding.
    std::string lengthPrefixed() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = u8();
            // The fifth byte supplies bits 28 to 30, so only its low three bits may be set; a
            // larger value would overflow 31 bits.
            if (i == 4 && (b & 0xF8)) {
                fail("string length is not a valid 31-bit number");
            }
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                break;
            }
            if (i == 4) {
                fail("string length is not a valid 31-bit number");
            }
        }
        if (length > static_cast<std::uint32_t>(limits_.maxStringBytes)) {
            fail("string of " + std::to_string(length) + " bytes is over the limit");
        }
        // substr would quietly return a shorter string at the end of the input and pos_ would then
        // move past it, so the full length is required first.
        need(length);
        std::string s(in_.substr(pos_, length));
        pos_ += length;
        return s;
    }

    // Reads a type code and refuses it before it can reach primitive. Null and String are valid
    // codes without a raw value form, hence the separate test.
    PrimitiveType primitiveCode(bool allowStringAndNull) {
        const std::uint8_t code = u8();
        if (!isValidPrimitive(code)) {
            --pos_;
            fail("invalid primitive type " + std::to_string(code));
        }
        const auto p = static_cast<PrimitiveType>(code);
        if (!allowStringAndNull && (p == PrimitiveType::Null || p == PrimitiveType::String)) {
            --pos_;
            fail(std::string("primitive type ") + primitiveTypeName(p) + " is not allowed here");
        }
        return p;
    }

    // Reads the bare value, with the type already known from the layout, the array header or a
    // typed record. Exactly one of integer, unsignedInteger, real and text is filled, depending on
    // the type.
    Value primitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = type;
        switch (type) {
            case PrimitiveType::Boolean:
                v.integer = u8() != 0;
                break;
            case PrimitiveType::Byte:
                v.integer = u8();
                break;
            case PrimitiveType::SByte:
                v.integer = static_cast<std::int8_t>(u8());
                break;
            case PrimitiveType::Int16:
                // The cast to the signed 16-bit type restores the sign before widening: bytes 0xFE
                // 0xFF become -2, whereas the UInt16 case below yields 65534.
                v.integer = static_cast<std::int16_t>(littleEndian(2));
                break;
            case PrimitiveType::UInt16:
                v.integer = static_cast<std::uint16_t>(littleEndian(2));
                break;
            case PrimitiveType::Int32:
                v.integer = static_cast<std::int32_t>(littleEndian(4));
                break;
            case PrimitiveType::UInt32:
                v.integer = static_cast<std::uint32_t>(littleEndian(4));
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                v.integer = static_cast<std::int64_t>(littleEndian(8));
                break;
            case PrimitiveType::UInt64:
                v.unsignedInteger = littleEndian(8);
                break;
            case PrimitiveType::Single: {
                const auto bits = static_cast<std::uint32_t>(littleEndian(4));
                float f;
                // Copies the bit pattern; a numeric cast would convert the integer's value
                // instead. Widening the float to double afterwards loses nothing.
                std::memcpy(&f, &bits, sizeof f);
                v.real = f;
                break;
            }
            case PrimitiveType::Double: {
                const std::uint64_t bits = littleEndian(8);
                std::memcpy(&v.real, &bits, sizeof v.real);
                break;
            }
            case PrimitiveType::Char:
                v.integer = utf8Char();
                break;
            case PrimitiveType::Decimal:
                v.text = lengthPrefixed();
                break;
            default:
                fail(std::string("primitive type ") + primitiveTypeName(type) +
                     " has no value form");
        }
        return v;
    }

    // Decodes one UTF-8 character of one to four bytes into its code point. The first byte sets
    // the count and the top bits, and each further byte adds six: 0xE2 0x82 0xAC goes 2, then 2 *
    // 64 + 2 = 130, then 130 * 64 + 44 = 8364.
    std::int64_t utf8Char() {
        const std::uint8_t first = u8();
        int extra = 0;
        std::int64_t cp = first;
        if (first >= 0xF0 && first < 0xF8) {
            extra = 3;
            cp = first & 0x07;
        } else if (first >= 0xE0) {
            extra = 2;
            cp = first & 0x0F;
        } else if (first >= 0xC0) {
            extra = 1;
            cp = first & 0x1F;
        } else if (first >= 0x80) {
            fail("invalid UTF-8 character");
        }
        // Bytes from 0xF8 up have matched the 0xE0 branch above, so they must be stopped here,
        // before they are treated as the start of a three-byte character.
        if (first >= 0xF8) {
            fail("invalid UTF-8 character");
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = u8();
            if ((b & 0xC0) != 0x80) {
                fail("invalid UTF-8 character");
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    void library(size_t at) {
        const std::int32_t id = i32();
        std::string name = lengthPrefixed();
        if (doc_.libraries.count(id)) {
            fail("library id " + std::to_string(id) + " is defined twice");
        }
        // Libraries are not counted as objects or values, so they have a fixed cap of their own.
        if (doc_.libraries.size() >= 1024) {
            fail("too many libraries");
        }
        doc_.libraries.emplace(id, std::move(name));
        doc_.records.push_back({at, RecordType::BinaryLibrary, id});
    }

    // Unlike object references, library ids cannot point forward: the library record has to come
    // earlier in the stream than the class or type that uses it.
    void checkLibrary(std::int32_t id) const {
        if (!doc_.libraries.count(id)) {
            fail("library " + std::to_string(id) + " is used before it is defined");
        }
    }

    // Reserves `id` for a new object; ids are defined once.
    Object& define(std::int32_t id, Object::Kind kind, RecordType record, size_t at) {
        // Only 0 is refused; negative ids are accepted like positive ones.
        if (id == 0) {
            fail("object id 0 is not allowed");
        }
        if (doc_.objects.count(id)) {
            fail("object id " + std::to_string(id) + " is defined twice");
        }
        if (static_cast<std::int32_t>(doc_.objects.size()) >= limits_.maxObjects) {
            fail("too many objects");
        }
        // The entry exists before its contents are read, so an inline object that tries to reuse
        // the id of the object around it is caught as a duplicate.
        Object& o = doc_.objects[id];
        o.id = id;
        o.kind = kind;
        o.record = record;
        o.offset = at;
        doc_.records.push_back({at, record, id});
        return o;
    }

    // Keeps a running total for the whole stream, since many objects can each respect their own
    // cap and still add up. Callers charge the count before reserving room for the values.
    void countValues(std::int64_t n) {
        totalValues_ += n;
        if (totalValues_ > limits_.maxTotalValues) {
            fail("too many values in the stream");
        }
    }

    // Bounds the recursion from object through recordValue back to object, and so the stack used.
    // A top-level object is level 1; with maxDepth 32, the 33rd level fails. When the constructor
    // throws, the destructor does not run and depth_ stays raised, which does not matter because
    // the error ends the parse.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& parser) : p(parser) {
            if (++p.depth_ > p.limits_.maxDepth) {
                p.fail("records nested too deeply");
            }
        }
        ~DepthGuard() { --p.depth_; }
    };

    // Reads an object record whose type byte has been read; returns its id.
    std::int32_t object(RecordType type, size_t at) {
        DepthGuard guard(*this);
        switch (type) {
            case RecordType::BinaryObjectString: {
                const std::int32_t id = i32();
                Object& o = define(id, Object::Kind::String, type, at);
                o.text = lengthPrefixed();
                return id;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return classRecord(type, at);
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return arrayRecord(type, at);
            default:
                fail(std::string("record ") + recordName(type) + " is not an object");
        }
    }

    // Handles all five class forms. Four carry their own layout; ClassWithId names an earlier
    // object and shares that object's layout. The fields must be read in this order: name, member
    // names, type info if present, library id if not a system class, then the values.
    std::int32_t classRecord(RecordType type, size_t at) {
        const std::int32_t id = i32();
        std::shared_ptr<const ClassLayout> layout;
        if (type == RecordType::ClassWithId) {
            const std::int32_t metadataId = i32();
            auto it = layouts_.find(metadataId);
            if (it == layouts_.end()) {
                fail("class metadata " + std::to_string(metadataId) + " is not defined");
            }
            layout = it->second;
        } else {
            auto l = std::make_shared<ClassLayout>();
            l->name = lengthPrefixed();
            const std::int32_t count = i32();
            // Tested before the reserve below, where a negative count would turn into an enormous
            // size.
            if (count < 0 || count > limits_.maxMembers) {
                fail("member count " + std::to_string(count) + " is out of range");
            }
            countValues(count);
            l->memberNames.reserve(static_cast<size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                l->memberNames.push_back(lengthPrefixed());
            }
            l->system = type == RecordType::SystemClassWithMembers ||
                        type == RecordType::SystemClassWithMembersAndTypes;
            l->hasTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                          type == RecordType::ClassWithMembersAndTypes;
            if (l->hasTypes) {
                memberTypeInfo(*l, count);
            }
            if (!l->system) {
                l->libraryId = i32();
                checkLibrary(l->libraryId);
            }
            layout = l;
        }
        Object& o = define(id, Object::Kind::Class, type, at);
        o.layout = layout;
        // Only records that spell out a layout are registered, so a ClassWithId object cannot
        // serve as the metadata source of another. This is done before the members are read, so
        // that an inline member of the same class, such as the next node of a list, can already
        // refer to it.
        if (type != RecordType::ClassWithId) {
            layouts_[id] = layout;
        }
        // The other forms were charged when their count was read. Reuse is charged again because
        // each object holds its own values: one 200-member class followed by three ClassWithId
        // records counts as 800.
        if (type == RecordType::ClassWithId) {
            countValues(static_cast<std::int64_t>(layout->memberNames.size()));
        }
        // `o` stays valid: map nodes do not move when other objects are added.
        o.values.reserve(layout->memberNames.size());
        for (size_t i = 0; i < layout->memberNames.size(); ++i) {
            // With types, primitives are stored raw with no record byte; without them, every
            // member is a full record. Choosing the wrong form would misread everything that
            // follows.
            if (layout->hasTypes) {
                o.values.push_back(typedValue(layout->memberTypes[i]));
            } else {
                o.values.push_back(recordValue(false).value);
            }
        }
        return id;
    }

    // Two passes, because the stream lists all the type codes first and the extra details
    // afterwards. Members Primitive, String, Primitive are written as three codes followed by two
    // primitive codes.
    void memberTypeInfo(ClassLayout& l, std::int32_t count) {
        l.memberTypes.resize(static_cast<size_t>(count));
        for (auto& t : l.memberTypes) {
            const std::uint8_t code = u8();
            if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                --pos_;
                fail("invalid member type " + std::to_string(code));
            }
            t.type = static_cast<BinaryType>(code);
        }
        for (auto& t : l.memberTypes) {
            additionalInfo(t);
        }
    }

    // Reads what follows a type code: a primitive code, a class name, or a class name and library
    // id. The remaining types have no extra bytes, so the cursor does not move for them.
    void additionalInfo(MemberType& t) {
        switch (t.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = primitiveCode(false);
                break;
            case BinaryType::SystemClass:
                t.className = lengthPrefixed();
                break;
            case BinaryType::Class:
                t.className = lengthPrefixed();
                t.libraryId = i32();
                checkLibrary(t.libraryId);
                break;
            default:
                break;
        }
    }

    // A member or element whose declared type is `t`.
    Value typedValue(const MemberType& t) {
        // The declared type decides only how the bytes are read. For anything but a primitive, the
        // record found in the stream determines the value.
        if (t.type == BinaryType::Primitive) {
            return primitive(t.primitive);
        }
        return recordValue(false).value;
    }

    // Lets recordValue report many nulls at once. nullRun stays 0 for a single value, a single
    // null included.
    struct Read {
        Value value;
        std::int32_t nullRun = 0;  // > 0: a run of nulls (array elements only)
    };

    // A value written as a record: null, reference, typed primitive, or an inline object.
    // Library records may precede it.
    Read recordValue(bool inArray) {
        for (;;) {
            const size_t at = pos_;
            const auto type = static_cast<RecordType>(u8());
            switch (type) {
                case RecordType::BinaryLibrary:
                    library(at);
                    // A library record is not itself a value, so the loop goes on to the record
                    // after it.
                    continue;
                case RecordType::ObjectNull:
                    return {Value::null(), 0};
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) {
                        pos_ = at;
                        fail("a run of nulls outside an array");
                    }
                    // The short form holds its count in one byte, the long form in four.
                    const std::int32_t n = type == RecordType::ObjectNullMultiple256
                                               ? static_cast<std::int32_t>(u8())
                                               : i32();
                    // A zero run is refused: arrayRecord would take nullRun 0 for an ordinary
                    // single value.
                    if (n < 1) {
                        fail("null run of " + std::to_string(n));
                    }
                    return {Value::null(), n};
                }
                case RecordType::MemberReference: {
                    const std::int32_t ref = i32();
                    // Kept for the check at the end of run, as the target may not have been read
                    // yet. Each entry belongs to a value already charged by countValues, which
                    // bounds this list.
                    refs_.push_back(ref);
                    return {Value::reference(ref), 0};
                }
                case RecordType::MemberPrimitiveTyped:
                    return {primitive(primitiveCode(false)), 0};
                case RecordType::BinaryObjectString:
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    // The inline object goes into doc_.objects under its own id and the parent
                    // gets only a reference. It is not added to refs_, since object has just
                    // defined it.
                    return {Value::reference(object(type, at)), 0};
                default:
                    pos_ = at;
                    fail(std::string("record ") + recordName(type) + " is not a value");
            }
        }
    }

    // Reads the array header in its general or short form, then fills one flat list of values
    // whatever the rank. `lengths` tells how that list is divided into dimensions.
    std::int32_t arrayRecord(RecordType type, size_t at) {
        const std::int32_t id = i32();
        BinaryArrayType arrayType = BinaryArrayType::Single;
        std::vector<std::int32_t> lengths, lowerBounds;
        MemberType element;
        if (type == RecordType::BinaryArray) {
            const std::uint8_t kind = u8();
            if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
                --pos_;
                fail("invalid array kind " + std::to_string(kind));
            }
            arrayType = static_cast<BinaryArrayType>(kind);
            const std::int32_t rank = i32();
            if (rank < 1 || rank > limits_.maxRank) {
                fail("array rank " + std::to_string(rank) + " is out of range");
            }
            for (std::int32_t i = 0; i < rank; ++i) {
                lengths.push_back(i32());
            }
            // Only the offset kinds store lower bounds, one per dimension after all the lengths.
            // For the other kinds the list stays empty.
            if (arrayType == BinaryArrayType::SingleOffset ||
                arrayType == BinaryArrayType::JaggedOffset ||
                arrayType == BinaryArrayType::RectangularOffset) {
                for (std::int32_t i = 0; i < rank; ++i) {
                    lowerBounds.push_back(i32());
                }
            }
            const std::uint8_t code = u8();
            if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                --pos_;
                fail("invalid element type " + std::to_string(code));
            }
            element.type = static_cast<BinaryType>(code);
            additionalInfo(element);
        } else {
            lengths.push_back(i32());
            if (type == RecordType::ArraySinglePrimitive) {
                element = MemberType::primitiveOf(primitiveCode(false));
            } else if (type == RecordType::ArraySingleString) {
                element = MemberType::string();
            } else {
                element.type = BinaryType::Object;
            }
        }
        // Multiplies the dimensions: lengths 3 and 4 give 12 values, and a 0 gives an empty array.
        // The cap is tested after each step, so with the default of 65536 the next product stays
        // below 2^47 and cannot overflow int64.
        std::int64_t count = 1;
        for (std::int32_t length : lengths) {
            if (length < 0) {
                fail("negative array length");
            }
            count *= length;
            if (count > limits_.maxArrayLength) {
                fail("array of more than " + std::to_string(limits_.maxArrayLength) + " elements");
            }
        }
        countValues(count);
        if (element.type == BinaryType::Primitive) {
            // Raw values: each takes at least one byte, so the stream bounds the count.
            need(static_cast<size_t>(count));
        }
        // Defined before its elements are read, so that inline elements get their entries after it
        // in the record list. As in classRecord, the reference survives their insertion.
        Object& o = define(id, Object::Kind::Array, type, at);
        o.arrayType = arrayType;
        o.elementType = element;
        o.lengths = lengths;
        o.lowerBounds = lowerBounds;
        o.values.reserve(static_cast<size_t>(count));
        // Counts values, not records, since one null run fills several slots: with 5 elements, one
        // value and a run of 3 leave one still to read.
        while (static_cast<std::int64_t>(o.values.size()) < count) {
            if (element.type == BinaryType::Primitive) {
                o.values.push_back(primitive(element.primitive));
                continue;
            }
            Read r = recordValue(true);
            if (r.nullRun > 0) {
                // Keeps the resize below within the count that was checked against the limits.
                if (r.nullRun > count - static_cast<std::int64_t>(o.values.size())) {
                    fail("null run goes past the end of the array");
                }
                // New slots are default-constructed Values, whose kind is Null.
                o.values.resize(o.values.size() + static_cast<size_t>(r.nullRun));
            } else {
                o.values.push_back(std::move(r.value));
            }
        }
        return id;
    }

    std::string_view in_;
    // Next unread byte; at most in_.size(), because need comes before each advance.
    size_t pos_ = 0;
    const Limits& limits_;
    Document doc_;
    // Layouts by the id of the object that spelled them out. Ownership is shared with the objects,
    // so the layouts live on in the Document once the Parser is gone.
    std::map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::vector<std::int32_t> refs_;
    std::int64_t totalValues_ = 0;
    int depth_ = 0;
};

}  // namespace

// `error` is written only on failure, so a caller's old text remains after a success. Only
// ParseError is caught here; other exceptions, such as std::bad_alloc, pass through to the caller.
std::optional<Document> decode(std::string_view bytes, std::string* error, const Limits& limits) {
    try {
        return Parser(bytes, limits).run();
    } catch (const ParseError& e) {
        if (error) {
            *error = e.what;
        }
        return std::nullopt;
    }
}

}  // namespace eng::nrbf
