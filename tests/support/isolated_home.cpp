// Linked into every test program: before any test runs, HOME and the XDG folders point at a
// scratch root of this process, so a test that forgets --data-dir (or a library that writes
// caches) still leaves the user's home alone and cannot race another test program. The root is
// removed when the program ends.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch.h"

namespace {

class IsolatedHome {
  public:
    IsolatedHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "striker-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("cannot make the test scratch folder");
            std::abort();
        }
        root_ = pattern;
        const auto home = root_ / "home";
        std::filesystem::create_directories(home);
        ::setenv("STRIKER_TEST_SCRATCH", root_.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        // Temporary files, the test framework's own included, go in the private root too: a
        // fixed name under the shared temporary folder is raced by every other run of the suite
        // on the machine and left behind afterwards.
        const auto tmp = root_ / "tmp";
        std::filesystem::create_directories(tmp);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("TEST_TMPDIR", tmp.c_str(), 1);
    }
    ~IsolatedHome() { scratch::removeTree(root_); }

  private:
    std::filesystem::path root_;
};

const IsolatedHome isolatedHome;

}  // namespace
