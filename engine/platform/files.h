#pragma once
// File helpers shared by everything that persists data: whole-file reads with a size cap, writes
// that never leave a half-written file behind, and setting a damaged file aside.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::files {

struct ReadResult {
    enum class Status {
        Ok,
        Missing,   // no file at the path
        TooLarge,  // more than the cap: not read
        Failed,    // there but unreadable (permissions, I/O error, not a plain file)
    };
    Status status = Status::Failed;
    std::string bytes;  // the whole file when Ok
    std::string error;  // why, when not Ok
    bool ok() const { return status == Status::Ok; }
};

// Reads a whole file of at most maxBytes and says what stopped it otherwise.
ReadResult read(const std::filesystem::path& path, std::uintmax_t maxBytes = 64u << 20);

// Reads a whole file; nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::string> readAll(const std::filesystem::path& path,
                                   std::uintmax_t maxBytes = 64u << 20);

// Writes to a temporary file of this write's own in the same folder (created exclusively, so a
// link or another process's file in the way is never followed or reused), flushes it to disk,
// renames it over `path` and flushes the folder. Readers see the old file or the new one, never
// a mixture; writers racing on one path each land whole. On any failure the old file is
// untouched, the temporary is removed and false is returned with the reason in `error`.
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// How often and how long the calling thread waited in writeAtomically's flushes to disk since
// it started (benchmarks and tests check that the frame thread never does).
struct SyncStats {
    long calls = 0;
    double seconds = 0.0;
};
SyncStats threadSyncStats();

// Appends to a log-like file, creating it when missing. A link at `path` is refused rather than
// followed, so a planted link cannot make the program write into another file.
bool append(const std::filesystem::path& path, std::string_view bytes,
            std::string* error = nullptr);

// Renames a file that cannot be used to "<file>.bad-<UTC time>[-n]" next to it, so nothing the
// player had is deleted. Returns the new name, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file,
                                              std::string* error = nullptr);

}  // namespace eng::files
