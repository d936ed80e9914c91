#pragma once
// Folders of a test's own. Every test program runs with a private scratch root (see
// isolated_home.cpp): HOME and XDG_DATA_HOME point into it, and a ScratchDir is made inside it,
// so nothing a test or the program it starts writes can reach the user's own folders, and the
// whole root goes when the program ends.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace scratch {

// The test program's scratch root (STRIKER_TEST_SCRATCH), else the temporary folder.
inline std::filesystem::path root() {
    const char* r = std::getenv("STRIKER_TEST_SCRATCH");
    return r && *r ? std::filesystem::path(r) : std::filesystem::temp_directory_path();
}

// Removes a folder even when a test took its permissions away.
inline void removeTree(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(dir, ec)))
        return;
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_all,
        std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec))
            continue;
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(dir, ec);
}

// A fresh, uniquely named folder, removed with everything in it when the object goes.
class Dir {
  public:
    explicit Dir(const std::string& name = "dir") {
        std::string pattern = (root() / ("striker-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder in " + root().string());
        path_ = pattern;
    }
    ~Dir() { removeTree(path_); }
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }
    std::string string() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace scratch
