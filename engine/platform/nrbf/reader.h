#pragma once
// Decoder of MS-NRBF streams into a Document. It reads member values only — type and library
// names are kept as text and nothing is ever instantiated from them. Every size and count in the
// stream is checked against Limits before anything is allocated for it, nesting is bounded, every
// object id must be defined once and every reference must resolve, so a hostile stream costs at
// most the limits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/nrbf/document.h"

namespace eng::nrbf {

struct Limits {
    std::size_t maxBytes = 1u << 20;
    std::int32_t maxStringBytes = 1 << 16;
    std::int32_t maxMembers = 256;
    std::int64_t maxArrayLength = 1 << 16;
    std::int64_t maxTotalValues = 1 << 18;  // members and elements of all objects together
    std::int32_t maxObjects = 1 << 16;
    std::int32_t maxRank = 8;
    int maxDepth = 32;  // nesting of inline records
};

// The decoded stream, or nullopt with the reason (and byte offset) in `error`.
std::optional<Document> decode(std::string_view bytes, std::string* error = nullptr,
                               const Limits& limits = {});

}  // namespace eng::nrbf
