/*
 * Keeps one process-wide root folder and an ordered overlay list, and resolves relative paths
 * against them. Changing either affects later lookups only; results that callers have already
 * cached stay as they were.
 */
#include "engine/assets/content_paths.h"

#include <cstdlib>

namespace eng::content {
namespace {

std::filesystem::path& current() {
    // Runs once, on the first call, so later changes to the environment variable are not noticed.
    // An empty variable counts as unset.
    static std::filesystem::path p = [] {
        if (const char* env = std::getenv("STRIKER_CONTENT"); env && *env) {
            return std::filesystem::path(env);
        }
        return std::filesystem::path(STRIKER_CONTENT_DIR);
    }();
    return p;
}

std::vector<std::filesystem::path>& overlayList() {
    static std::vector<std::filesystem::path> list;
    return list;
}

}  // namespace

std::filesystem::path root() {
    return current();
}
void setRoot(std::filesystem::path root) {
    current() = std::move(root);
}

const std::vector<std::filesystem::path>& overlays() {
    return overlayList();
}
void addOverlay(std::filesystem::path folder) {
    overlayList().push_back(std::move(folder));
}
void clearOverlays() {
    overlayList().clear();
}

std::vector<std::filesystem::path> searchPaths() {
    std::vector<std::filesystem::path> paths{root()};
    paths.insert(paths.end(), overlayList().begin(), overlayList().end());
    return paths;
}

std::optional<std::filesystem::path> find(const std::filesystem::path& relative) {
    const auto paths = searchPaths();
    // Walks the weakest-first list backwards, so the last added overlay is tried first and the
    // root last.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        std::error_code ec;
        const auto file = *it / relative;
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return std::nullopt;
}

}  // namespace eng::content
