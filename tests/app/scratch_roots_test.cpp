// Every test program keeps what it writes in a root of its own under the temporary folder and
// removes it when it ends. A program that was killed cannot: its root is removed by the next test
// program that starts, and only a root whose program is gone (its owner lock no longer held).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program.h"

namespace {

namespace fs = std::filesystem;

TEST(ScratchRoots, TheNextTestProgramRemovesOnlyTheRootsOfProgramsThatAreGone) {
    const scratch::Dir dir("roots");
    const auto temp = dir / "tmp";
    // A killed program's root: the lock is there, nobody holds it.
    const auto dead = temp / "striker-test-dead01";
    fs::create_directories(dead / "home" / ".cache");
    std::ofstream(dead / "home" / ".cache" / "kept") << "x";
    std::ofstream(dead / "owner.lock");
    // A running program's root: its lock is held (here by this test).
    const auto running = temp / "striker-test-live01";
    fs::create_directories(running);
    std::ofstream(running / "owner.lock");
    const int lock = ::open((running / "owner.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // A root still being made (not locked yet) and a folder that is not a root.
    const auto young = temp / "striker-test-young1";
    fs::create_directories(young);
    const auto other = temp / "striker-other-dead01";
    fs::create_directories(other);
    std::ofstream(other / "owner.lock");

    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string cmd = "TMPDIR=" + temp.string() + " " + self.string() +
                            " --gtest_list_tests > " + (dir / "out").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << readText(dir / "out");
    ::close(lock);

    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(temp))
        left.push_back(e.path());
    std::sort(left.begin(), left.end());
    // The program's own root went too.
    EXPECT_EQ(left, (std::vector<fs::path>{other, running, young}));
}

}  // namespace
