#include "engine/assets/content_paths.h"

#include <cstdlib>

namespace eng::content {
namespace {

std::filesystem::path& current() {
    static std::filesystem::path p = [] {
        if (const char* env = std::getenv("STRIKER_CONTENT"); env && *env) {
            return std::filesystem::path(env);
        }
        return std::filesystem::path(STRIKER_CONTENT_DIR);
    }();
    return p;
}

}  // namespace

std::filesystem::path root() {
    return current();
}
void setRoot(std::filesystem::path root) {
    current() = std::move(root);
}

}  // namespace eng::content
