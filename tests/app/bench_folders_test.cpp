// The benchmark programs keep their data in folders of their own: two runs side by side share
// nothing, a folder an earlier run left under a fixed name is not in their way, and they leave
// nothing in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program.h"

namespace {

TEST(BenchFolders, TwoRunsSideBySideShareNothingAndLeaveNothing) {
#ifndef STRIKER_BENCH_MATCH
    GTEST_SKIP() << "built without the benchmarks";
#else
    const scratch::Dir dir("bench-folders");
    const auto tmp = dir / "tmp";
    std::filesystem::create_directories(tmp);
    // What an older run could have left at a name every run used to share.
    const auto stale = tmp / "striker-bench-match-frame";
    std::ofstream(stale) << "not a folder";
    auto run = [&](const std::string& n) {
        return "(env -u STRIKER_TEST_SCRATCH ALSOFT_DRIVERS=null TMPDIR=" + tmp.string() + " " +
               std::string(STRIKER_BENCH_MATCH) +
               " --benchmark_filter=GameSceneFrame --benchmark_min_time=0.01 > " +
               (dir / ("out" + n)).string() + " 2>&1; echo $? > " + (dir / ("rc" + n)).string() +
               ") & ";
    };
    ASSERT_EQ(std::system(("sh -c '" + run("1") + run("2") + "wait'").c_str()), 0);
    for (const char* n : {"1", "2"}) {
        EXPECT_EQ(readText(dir / (std::string("rc") + n)), "0\n")
            << readText(dir / (std::string("out") + n));
    }
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp))
        left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<std::filesystem::path>{stale});
#endif
}

}  // namespace
