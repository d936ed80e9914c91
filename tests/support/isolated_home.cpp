// Linked into every test program: before any test runs, HOME, the XDG folders and TMPDIR point
// into a scratch root of this process, so a test that forgets --data-dir (or a library that
// writes caches) still leaves the user's home alone and cannot race another test program. The
// root is removed when the program ends; one left by a program that was killed or crashed is
// removed by the next test program that starts. After the tests the private temporary folder
// must be empty: a test that leaves a file there fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRootPrefix = "striker-test-";
// Held locked by the root's program for as long as it runs; the kernel lets go of it however
// the program ends, so an unlocked one marks a root nobody will remove.
constexpr const char* kOwnerLock = "owner.lock";
// A root without the lock is one being made, or one of a build from before the lock; past this
// age no test program can still be using it (ctest stops them much sooner).
constexpr auto kUnlockedRootAge = std::chrono::hours(1);

bool ownedDirectory(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool olderThan(const fs::path& path, std::chrono::seconds age) {
    std::error_code ec;
    const auto changed = fs::last_write_time(path, ec);
    return !ec && fs::file_time_type::clock::now() - changed > age;
}

// Removes the roots that test programs left when they ended without removing them.
void sweepDeadRoots(const fs::path& temp) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(temp, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path root = it->path();
        if (root.filename().string().rfind(kRootPrefix, 0) != 0 || !ownedDirectory(root))
            continue;
        const int fd = ::open((root / kOwnerLock).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            if (olderThan(root, kUnlockedRootAge))
                scratch::removeTree(root);
            continue;
        }
        // Held while the tree goes, so a second sweeper does not take it meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            scratch::removeTree(root);
        ::close(fd);
    }
}

// Fails the run when a test left something in the private temporary folder. It runs after the
// tests of the program (ctest runs each test in a program of its own, so it names the test).
class NothingLeftInTmp : public ::testing::Environment {
  public:
    explicit NothingLeftInTmp(fs::path tmp) : tmp_(std::move(tmp)) {}
    void TearDown() override {
        std::string left;
        std::error_code ec;
        for (auto it = fs::directory_iterator(tmp_, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            left += "\n  " + it->path().filename().string();
        EXPECT_TRUE(left.empty()) << "left behind in the temporary folder " << tmp_.string() << ":"
                                  << left;
    }

  private:
    fs::path tmp_;
};

class IsolatedHome {
  public:
    IsolatedHome() {
        const fs::path temp = fs::temp_directory_path();
        sweepDeadRoots(temp);
        std::string pattern = (temp / (std::string(kRootPrefix) + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("cannot make the test scratch folder");
            std::abort();
        }
        root_ = pattern;
        // Locked before it gets its name, so a sweeper never sees it unlocked.
        const fs::path lockFile = root_ / (std::string(kOwnerLock) + ".new");
        lock_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0 ||
            ::rename(lockFile.c_str(), (root_ / kOwnerLock).c_str()) != 0) {
            std::perror("cannot lock the test scratch folder");
            std::abort();
        }
        const auto home = root_ / "home";
        fs::create_directories(home);
        ::setenv("STRIKER_TEST_SCRATCH", root_.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        // Temporary files, the test framework's own included, go in the private root too: a
        // fixed name under the shared temporary folder is raced by every other run of the suite
        // on the machine and left behind afterwards.
        const auto tmp = root_ / "tmp";
        fs::create_directories(tmp);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("TEST_TMPDIR", tmp.c_str(), 1);
        // Sound goes to OpenAL's null device, also when a test program is run by hand (ctest sets
        // it too): a sound server's client would leave its runtime folder in TMPDIR.
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        ::testing::AddGlobalTestEnvironment(new NothingLeftInTmp(tmp));
    }
    ~IsolatedHome() {
        scratch::removeTree(root_);
        ::close(lock_);
    }
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

  private:
    fs::path root_;
    int lock_ = -1;
};

const IsolatedHome isolatedHome;

}  // namespace
