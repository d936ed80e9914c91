#pragma once
// File helpers shared by everything that persists data: whole-file reads with a size cap and
// writes that never leave a half-written file behind.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::files {

// Reads a whole file; nullopt when it cannot be opened or is larger than maxBytes.
std::optional<std::string> readAll(const std::filesystem::path& path,
                                   std::uintmax_t maxBytes = 64u << 20);

// Writes to a temporary file in the same folder, flushes it to disk, then renames it over
// `path`. On any failure the old file is untouched, the temporary is removed and false is
// returned with the reason in `error` (when given).
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

}  // namespace eng::files
