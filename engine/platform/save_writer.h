#pragma once
// One writer for everything the game persists (the progress record, the settings store), so
// that the frame thread never waits for the disk: a save hands over the finished bytes of the
// file and returns; a thread of the writer's own puts them on disk with files::writeAtomically
// (temporary file, flush, rename), one file after another in the order they were handed over.
//
// - A snapshot still waiting when a newer one of the same file arrives is dropped and the newer
//   one takes its turn at the end of the queue: the disk goes through a subsequence of the saves,
//   in the order they were made, always ending with the last save of each file.
// - Reads through the writer see the newest bytes handed over for a file until they are on disk,
//   so a load right after a save gives what it gave when saves were written at once, and never
//   waits for the disk.
// - Each write's outcome is handed to its callback on the frame thread (deliver(), once a frame
//   and in flush()), so errors are logged where the rest of the game logs.
// - flush() waits until everything handed over is on disk; the program calls it before it ends.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/files.h"

namespace eng {

class SaveWriter {
  public:
    // Told whether the write landed, with the reason when it did not; runs on the thread that
    // calls deliver() or flush(). A snapshot replaced by a newer one before it was written
    // reports nothing: the newer one's callback speaks for both.
    using Done = std::function<void(bool written, const std::string& error)>;

    static SaveWriter& instance();

    SaveWriter() = default;
    // Writes what is still queued before the thread ends (a last resort: the program flushes).
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `bytes` as the next whole content of `path` and returns at once.
    void submit(const std::filesystem::path& path, std::string bytes, Done done = {});

    // What files::read would give once everything queued is written: the newest bytes handed
    // over for `path` while they are not yet known to be on disk (also when their write failed:
    // they are still the file's content to be), else the file itself.
    files::ReadResult read(const std::filesystem::path& path, std::uintmax_t maxBytes);

    // Runs the callbacks of the writes that finished since the last call.
    void deliver();
    // Waits until every snapshot handed over is written (or failed), then delivers.
    void flush();
    // True while a snapshot is queued or being written.
    bool busy() const;

    // On: every submit writes at once on the caller's thread, as saves were written before
    // there was a writer thread (benchmarks measure the two against each other). Off: the
    // writer thread does it (the default).
    void setWriteOnCaller(bool on);

  private:
    struct Job {
        std::filesystem::path path;
        std::uint64_t serial = 0;
        std::shared_ptr<const std::string> bytes;
        Done done;
    };
    struct Finished {
        Done done;
        bool written = false;
        std::string error;
    };
    // The newest snapshot of a file that is not yet known to be on disk.
    struct Latest {
        std::uint64_t serial = 0;
        std::shared_ptr<const std::string> bytes;
    };

    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // work queued or stop asked
    std::condition_variable idle_;  // a write finished
    std::deque<Job> queue_;
    std::map<std::filesystem::path, Latest> latest_;
    std::vector<Finished> finished_;
    std::uint64_t nextSerial_ = 1;
    bool writing_ = false;
    bool stop_ = false;
    bool writeOnCaller_ = false;
    std::thread thread_;  // started by the first submit
};

}  // namespace eng
