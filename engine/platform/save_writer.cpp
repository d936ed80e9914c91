#include "engine/platform/save_writer.h"

#include <algorithm>
#include <cstdio>

namespace eng {

SaveWriter& SaveWriter::instance() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // The log and the game may be gone by now: a failure nobody collected goes to stderr.
    for (const Finished& f : finished_) {
        if (!f.written)
            std::fprintf(stderr, "[error] Cannot save: %s\n", f.error.c_str());
    }
}

void SaveWriter::submit(const std::filesystem::path& path, std::string bytes, Done done) {
    if (writeOnCaller_) {
        std::string error;
        const bool written = files::writeAtomically(path, bytes, &error);
        std::lock_guard lock(mutex_);
        if (written)
            latest_.erase(path);
        else
            latest_[path] =
                Latest{nextSerial_++, std::make_shared<const std::string>(std::move(bytes))};
        finished_.push_back({std::move(done), written, std::move(error)});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A snapshot of this file that is still waiting would be overwritten by this one before
        // anyone could see it; writing only the newer keeps the file's history in order.
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                    [&](const Job& j) { return j.path == path; }),
                     queue_.end());
        Job job{path, nextSerial_++, std::make_shared<const std::string>(std::move(bytes)),
                std::move(done)};
        latest_[path] = Latest{job.serial, job.bytes};
        queue_.push_back(std::move(job));
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

files::ReadResult SaveWriter::read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    {
        std::lock_guard lock(mutex_);
        auto it = latest_.find(path);
        if (it != latest_.end()) {
            files::ReadResult r;
            if (it->second.bytes->size() > maxBytes) {
                r.status = files::ReadResult::Status::TooLarge;
                r.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            } else {
                r.status = files::ReadResult::Status::Ok;
                r.bytes = *it->second.bytes;
            }
            return r;
        }
    }
    // Nothing of this file is on its way: the disk has the newest content. Saves come from the
    // same thread as reads, so none can slip in between.
    return files::read(path, maxBytes);
}

void SaveWriter::deliver() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (Finished& f : done) {
        if (f.done)
            f.done(f.written, f.error);
    }
}

void SaveWriter::flush() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    deliver();
}

bool SaveWriter::busy() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || writing_;
}

void SaveWriter::setWriteOnCaller(bool on) {
    flush();  // what the thread has still comes first
    writeOnCaller_ = on;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stop asked and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();

        std::string error;
        const bool written = files::writeAtomically(job.path, *job.bytes, &error);

        lock.lock();
        writing_ = false;
        auto it = latest_.find(job.path);
        // Once the newest snapshot is on disk reads go to the file again; after a failure they
        // keep the snapshot, which is still what the file should hold.
        if (written && it != latest_.end() && it->second.serial == job.serial)
            latest_.erase(it);
        finished_.push_back({std::move(job.done), written, std::move(error)});
        idle_.notify_all();
    }
}

}  // namespace eng
