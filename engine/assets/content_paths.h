#pragma once
// Where content files live: the source tree's content folder, or the one named by the
// STRIKER_CONTENT environment variable (installed builds), plus overlay folders loaded on top
// of it (test fixtures). An overlay adds files; a file it shares with the root replaces it.
#include <filesystem>
#include <optional>
#include <vector>

namespace eng::content {

std::filesystem::path root();
void setRoot(std::filesystem::path root);

// Overlay folders in the order they were added (later ones win).
const std::vector<std::filesystem::path>& overlays();
void addOverlay(std::filesystem::path folder);
void clearOverlays();

// The root, then every overlay: where content is looked up, weakest first.
std::vector<std::filesystem::path> searchPaths();
// The file at `relative` in the strongest folder that has it.
std::optional<std::filesystem::path> find(const std::filesystem::path& relative);

}  // namespace eng::content
