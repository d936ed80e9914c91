#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/save_writer.h"

namespace eng::dataFolder {
namespace {

std::filesystem::path& chosen() {
    static std::filesystem::path p;
    return p;
}

std::filesystem::path defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return std::filesystem::path(xdg) / "slingshot-striker";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "slingshot-striker";
    }
    return std::filesystem::path("data");
}

}  // namespace

void set(const std::filesystem::path& dir) {
    // Saves made for the folder in use land there before another one is taken up (and before
    // whoever changes it goes on to move or remove the old one).
    SaveWriter::instance().flush();
    chosen() = dir;
}

const std::filesystem::path& path() {
    static std::filesystem::path resolved;
    resolved = chosen().empty() ? defaultFolder() : chosen();
    std::error_code ec;
    std::filesystem::create_directories(resolved, ec);
    if (ec) {
        log::error("Cannot create data folder ", resolved.string(), ": ", ec.message());
    }
    return resolved;
}

}  // namespace eng::dataFolder
