/*
 * Encodes MS-NRBF records by appending bytes to one string, in the order the calls are made. Each
 * record method writes its type byte first and then its fields through the raw value methods,
 * which callers also use for untagged member values. Nothing is checked or buffered per record, so
 * the caller must emit records, members and elements in stream order. IdCounter is separate and
 * supplies the ids passed in.
 */
#include "engine/platform/nrbf/writer.h"

namespace eng::nrbf {

// Asking for A, B, A, A, C gives 1, 2, 1, 1, 4: the second A uses up 3 though its id stays 1, and
// the repeated A uses up nothing.
IdCounter::Id IdCounter::objectId(const std::string& key) {
    if (hasPrevious_ && key == previousKey_) {
        return {previousId_, false};
    }
    const std::int32_t candidate = current_++;
    auto [it, inserted] = ids_.emplace(key, candidate);
    previousKey_ = key;
    previousId_ = it->second;
    hasPrevious_ = true;
    return {it->second, inserted};
}

// Leaves the remembered key alone, so the same object asked for before and after a value type
// still counts as twice in a row.
std::int32_t IdCounter::valueTypeId() {
    return -(current_++);
}

void Writer::header(std::int32_t rootId, std::int32_t headerId) {
    record(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(headerId);
    int32(1);  // major version
    int32(0);  // minor version
}

void Writer::library(std::int32_t id, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(id);
    lengthPrefixedString(name);
}

// The count comes from memberNames, so memberTypes must have the same length and order or a reader
// loses its place.
void Writer::classWithMembersAndTypes(std::int32_t id, std::string_view name,
                                      const std::vector<std::string>& memberNames,
                                      const std::vector<MemberType>& memberTypes,
                                      std::int32_t libraryId) {
    record(libraryId > 0 ? RecordType::ClassWithMembersAndTypes
                         : RecordType::SystemClassWithMembersAndTypes);
    int32(id);
    lengthPrefixedString(name);
    int32(static_cast<std::int32_t>(memberNames.size()));
    for (const auto& m : memberNames) {
        lengthPrefixedString(m);
    }
    for (const auto& t : memberTypes) {
        byte(static_cast<std::uint8_t>(t.type));
    }
    // Needs its own loop, since the format puts all type bytes before the first extra info: an
    // Int32 and a String member give 0, 1, then 8.
    for (const auto& t : memberTypes) {
        additionalInfo(t);
    }
    if (libraryId > 0) {
        int32(libraryId);
    }
}

void Writer::additionalInfo(const MemberType& t) {
    switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            byte(static_cast<std::uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass:
            lengthPrefixedString(t.className);
            break;
        case BinaryType::Class:
            lengthPrefixedString(t.className);
            int32(t.libraryId);
            break;
        default:
            break;
    }
}

void Writer::classWithId(std::int32_t id, std::int32_t metadataId) {
    record(RecordType::ClassWithId);
    int32(id);
    int32(metadataId);
}

void Writer::objectString(std::int32_t id, std::string_view value) {
    record(RecordType::BinaryObjectString);
    int32(id);
    lengthPrefixedString(value);
}

void Writer::memberReference(std::int32_t id) {
    record(RecordType::MemberReference);
    int32(id);
}

// A run of 255 still fits the one-byte count; 256 takes the four-byte form. Negative counts write
// nothing, like 0.
void Writer::nulls(std::int32_t count) {
    if (count <= 0) {
        return;
    }
    if (count == 1) {
        record(RecordType::ObjectNull);
    } else if (count < 256) {
        record(RecordType::ObjectNullMultiple256);
        byte(static_cast<std::uint8_t>(count));
    } else {
        record(RecordType::ObjectNullMultiple);
        int32(count);
    }
}

void Writer::arraySingleString(std::int32_t id, std::int32_t length) {
    record(RecordType::ArraySingleString);
    int32(id);
    int32(length);
}

void Writer::arraySingleObject(std::int32_t id, std::int32_t length) {
    record(RecordType::ArraySingleObject);
    int32(id);
    int32(length);
}

void Writer::arraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type) {
    record(RecordType::ArraySinglePrimitive);
    int32(id);
    int32(length);
    byte(static_cast<std::uint8_t>(type));
}

void Writer::binaryArraySingle(std::int32_t id, std::int32_t length, const MemberType& element) {
    record(RecordType::BinaryArray);
    int32(id);
    byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    int32(1);  // rank
    int32(length);
    byte(static_cast<std::uint8_t>(element.type));
    additionalInfo(element);
}

void Writer::messageEnd() {
    record(RecordType::MessageEnd);
}

void Writer::int32(std::int32_t v) {
    // Unsigned, so the shifts work on the plain bit pattern: 258 gives 02 01 00 00 and -1 gives FF
    // FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        out_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    }
}

void Writer::boolean(bool v) {
    byte(v ? 1 : 0);
}

void Writer::byte(std::uint8_t v) {
    out_.push_back(static_cast<char>(v));
}

void Writer::lengthPrefixedString(std::string_view s) {
    auto length = static_cast<std::uint32_t>(s.size());
    // Low seven bits go first, with 0x80 set while more follow: 300 becomes AC 02. The loop body
    // runs once even for length 0, so an empty string still gets its prefix byte.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length) {
            b |= 0x80;
        }
        byte(b);
    } while (length);
    out_.append(s);
}

}  // namespace eng::nrbf
