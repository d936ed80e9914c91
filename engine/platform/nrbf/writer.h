#pragma once
// Record-level MS-NRBF encoder. The caller decides the graph; this class gets every record's
// bytes right (little-endian integers, 7-bit length-prefixed UTF-8 strings, null runs).
//
// IdCounter hands out object ids the way the reference serializer does, so that a graph written
// here is byte-for-byte what that serializer produces: one counter for every id request,
// advanced even when the object already has an id (the id is then re-used), except when the same
// object is asked for twice in a row; value-type instances get the negated counter and no
// identity.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/nrbf/types.h"

namespace eng::nrbf {

class IdCounter {
  public:
    struct Id {
        std::int32_t id;
        bool isNew;
    };
    // Id of the object identified by `key` (any text that is equal for the same object).
    Id objectId(const std::string& key);
    // Id of an inline value-type instance (negative).
    std::int32_t valueTypeId();

  private:
    std::int32_t current_ = 1;
    std::map<std::string, std::int32_t> ids_;
    std::string previousKey_;
    std::int32_t previousId_ = 0;
    bool hasPrevious_ = false;
};

class Writer {
  public:
    void header(std::int32_t rootId, std::int32_t headerId = -1);
    void library(std::int32_t id, std::string_view name);
    // ClassWithMembersAndTypes (libraryId > 0) or SystemClassWithMembersAndTypes (libraryId 0).
    void classWithMembersAndTypes(std::int32_t id, std::string_view name,
                                  const std::vector<std::string>& memberNames,
                                  const std::vector<MemberType>& memberTypes,
                                  std::int32_t libraryId);
    void classWithId(std::int32_t id, std::int32_t metadataId);
    void objectString(std::int32_t id, std::string_view value);
    void memberReference(std::int32_t id);
    // ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple, whichever is shortest; nothing
    // for count 0.
    void nulls(std::int32_t count);
    void arraySingleString(std::int32_t id, std::int32_t length);
    void arraySingleObject(std::int32_t id, std::int32_t length);
    void arraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type);
    // BinaryArray of one dimension with lower bound 0.
    void binaryArraySingle(std::int32_t id, std::int32_t length, const MemberType& element);
    void messageEnd();

    // Raw member values (inside typed class records and primitive arrays).
    void int32(std::int32_t v);
    void boolean(bool v);
    void byte(std::uint8_t v);
    void lengthPrefixedString(std::string_view s);

    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }

  private:
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void additionalInfo(const MemberType& t);

    std::string out_;
};

}  // namespace eng::nrbf
