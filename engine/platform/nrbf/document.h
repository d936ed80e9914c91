#pragma once
// A decoded MS-NRBF stream as plain data: every object record by its id, member and element
// values that are either primitives, null, or references to other objects. Inline (nested)
// records are stored by their id too, so a value never owns another object and cycles in the
// graph cost nothing to hold.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/nrbf/types.h"

namespace eng::nrbf {

struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::int64_t integer = 0;  // Boolean, integers, Char (code point), TimeSpan/DateTime ticks
    std::uint64_t unsignedInteger = 0;  // UInt64
    double real = 0;                    // Single, Double
    std::string text;                   // Decimal (kept as its text)
    std::int32_t ref = 0;               // Reference

    static Value null() { return {}; }
    static Value reference(std::int32_t id) {
        Value v;
        v.kind = Kind::Reference;
        v.ref = id;
        return v;
    }
    bool isNull() const { return kind == Kind::Null; }
    bool isReference() const { return kind == Kind::Reference; }
    bool isPrimitive() const { return kind == Kind::Primitive; }
    // Integer value of an integral primitive (Boolean included) that fits in int64.
    std::optional<std::int64_t> asInteger() const;
};

struct ClassLayout {
    std::string name;
    std::int32_t libraryId = 0;  // 0 for system classes
    bool system = false;
    bool hasTypes = false;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty unless hasTypes
};

struct Object {
    enum class Kind : std::uint8_t { String, Class, Array };
    Kind kind = Kind::String;
    std::int32_t id = 0;
    RecordType record = RecordType::BinaryObjectString;
    std::size_t offset = 0;                     // where its record starts in the stream
    std::string text;                           // String
    std::shared_ptr<const ClassLayout> layout;  // Class
    std::vector<Value> values;                  // Class members or Array elements
    // Array
    BinaryArrayType arrayType = BinaryArrayType::Single;
    MemberType elementType;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;

    // Class member by name; nullptr when absent.
    const Value* member(std::string_view name) const;
};

struct RecordInfo {
    std::size_t offset = 0;
    RecordType type = RecordType::MessageEnd;
    std::int32_t id = 0;  // object or library id when the record has one
};

struct Document {
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::map<std::int32_t, std::string> libraries;
    std::map<std::int32_t, Object> objects;
    std::vector<RecordInfo> records;

    const Object* find(std::int32_t id) const;
    const Object* root() const { return find(rootId); }
    // The object a value refers to; nullptr for null, primitives and unknown ids.
    const Object* deref(const Value& v) const;
    // Library name of a class; empty for system classes.
    std::string libraryOf(const ClassLayout& layout) const;
};

}  // namespace eng::nrbf
