#pragma once
// Where content files live: the source tree's content folder, or the one named by the
// STRIKER_CONTENT environment variable (installed builds, tests with fixtures).
#include <filesystem>

namespace eng::content {

std::filesystem::path root();
void setRoot(std::filesystem::path root);

}  // namespace eng::content
