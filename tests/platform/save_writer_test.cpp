// The save writer: files land whole and in the order they were saved, a read sees what is on
// its way, failures come back to the frame thread, and the saving thread never waits on a flush
// to disk.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/save_writer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

// A snapshot that shows whether it arrived whole: its number, then padding, then the number again.
std::string snapshot(int n) {
    const std::string number = std::to_string(n);
    return number + "|" + std::string(4000, 'x') + "|" + number;
}
// The snapshot's number, or -1 when the bytes are not one whole snapshot.
int numberOf(const std::string& bytes) {
    const auto first = bytes.find('|'), last = bytes.rfind('|');
    if (first == std::string::npos || first == last ||
        bytes.substr(0, first) != bytes.substr(last + 1) || last - first - 1 != 4000)
        return -1;
    return std::stoi(bytes.substr(0, first));
}

TEST(SaveWriter, FilesLandWholeInOrderAndTheLastSaveWins) {
    const scratch::Dir dir("writer");
    const fs::path a = dir / "a.bin", b = dir / "b.bin";
    eng::SaveWriter writer;
    // A reader on another thread watches the disk all along: it must only ever see whole
    // snapshots, and never one older than it saw before.
    std::atomic<bool> stop = false;
    int torn = 0, backwards = 0, seen = 0;
    std::thread reader([&] {
        int lastA = -1, lastB = -1;
        while (!stop) {
            for (auto [file, last] : {std::pair{a, &lastA}, std::pair{b, &lastB}}) {
                auto bytes = eng::files::readAll(file);
                if (!bytes)
                    continue;
                const int n = numberOf(*bytes);
                ++seen;
                torn += n < 0;
                backwards += n >= 0 && n < *last;
                *last = std::max(*last, n);
            }
        }
    });
    std::vector<int> reportedA;
    constexpr int kSaves = 300;
    for (int i = 0; i < kSaves; ++i) {
        writer.submit(a, snapshot(i), [&, i](bool written, const std::string& error) {
            EXPECT_TRUE(written) << error;
            reportedA.push_back(i);
        });
        writer.submit(b, snapshot(i));
        // A read right after a save gives that save, written yet or not.
        ASSERT_EQ(numberOf(writer.read(a, 1 << 20).bytes), i);
        if (i % 50 == 0)
            writer.deliver();
    }
    writer.flush();
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << seen << " reads";
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(numberOf(eng::files::readAll(a).value_or("")), kSaves - 1);
    EXPECT_EQ(numberOf(eng::files::readAll(b).value_or("")), kSaves - 1);
    // Each written snapshot reported once, in the order saved, the last one among them;
    // snapshots replaced while they waited are not reported.
    ASSERT_FALSE(reportedA.empty());
    EXPECT_TRUE(std::is_sorted(reportedA.begin(), reportedA.end()));
    EXPECT_EQ(std::adjacent_find(reportedA.begin(), reportedA.end()), reportedA.end());
    EXPECT_EQ(reportedA.back(), kSaves - 1);
    EXPECT_FALSE(writer.busy());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "no temporary files are left";
}

TEST(SaveWriter, TheSavingThreadNeverWaitsOnTheDisk) {
    const scratch::Dir dir("writer");
    eng::SaveWriter writer;
    const eng::files::SyncStats before = eng::files::threadSyncStats();
    for (int i = 0; i < 20; ++i)
        writer.submit(dir / "a.bin", snapshot(i));
    writer.flush();
    const eng::files::SyncStats after = eng::files::threadSyncStats();
    EXPECT_EQ(after.calls, before.calls);
    EXPECT_EQ(numberOf(eng::files::readAll(dir / "a.bin").value_or("")), 19);
    // The counter counts: the same write on this thread flushes the file and its folder.
    ASSERT_TRUE(eng::files::writeAtomically(dir / "b.bin", "b"));
    EXPECT_EQ(eng::files::threadSyncStats().calls, after.calls + 2);
}

TEST(SaveWriter, AFailedWriteIsReportedKeepsTheOldFileAndStillReadsAsTheNewOne) {
    const scratch::Dir dir("writer");
    const fs::path file = dir / "a.bin";
    eng::SaveWriter writer;
    writer.submit(file, snapshot(1));
    writer.flush();

    bool reported = false;
    std::string why;
    {
        const FileSizeLimit diskFull(64);
        writer.submit(file, snapshot(2), [&](bool written, const std::string& error) {
            reported = !written;
            why = error;
        });
        writer.flush();
    }
    EXPECT_TRUE(reported);
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    EXPECT_EQ(numberOf(eng::files::readAll(file).value_or("")), 1) << "the old file stays";
    // Until a later write lands, the failed snapshot is what the file is to hold.
    EXPECT_EQ(numberOf(writer.read(file, 1 << 20).bytes), 2);
    EXPECT_EQ(writer.read(file, 100).status, eng::files::ReadResult::Status::TooLarge);

    writer.submit(file, snapshot(3));
    writer.flush();
    EXPECT_EQ(numberOf(eng::files::readAll(file).value_or("")), 3);
    // Nothing on its way any more: reads go to the disk again and see what is there.
    ASSERT_TRUE(eng::files::writeAtomically(file, snapshot(4)));
    EXPECT_EQ(numberOf(writer.read(file, 1 << 20).bytes), 4);
    EXPECT_EQ(writer.read(dir / "missing.bin", 1 << 20).status,
              eng::files::ReadResult::Status::Missing);
}

TEST(SaveWriter, WhatIsQueuedIsWrittenWhenTheWriterGoes) {
    const scratch::Dir dir("writer");
    {
        eng::SaveWriter writer;
        for (int i = 0; i < 10; ++i)
            writer.submit(dir / "a.bin", snapshot(i));
    }
    EXPECT_EQ(numberOf(eng::files::readAll(dir / "a.bin").value_or("")), 9);
}

}  // namespace
