#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace eng::files {
namespace {

std::string reason(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes a descriptor on every way out.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result (a late write error may show only here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

thread_local SyncStats syncStats;

// fsync, counted for the calling thread.
int timedSync(int fd) {
    const auto start = std::chrono::steady_clock::now();
    const int result = ::fsync(fd);
    ++syncStats.calls;
    syncStats.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

bool writeFully(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

ReadResult read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    ReadResult r;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        r.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
        r.error = reason("cannot open", path);
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.error = reason("cannot inspect", path);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = path.string() + " is not a plain file";
        return r;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.status = ReadResult::Status::TooLarge;
        r.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    // Read to the end rather than to the size seen: the cap still holds if the file grows.
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r.error = reason("cannot read", path);
            return r;
        }
        if (n == 0)
            break;
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            r.status = ReadResult::Status::TooLarge;
            r.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return r;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    r.status = ReadResult::Status::Ok;
    r.bytes = std::move(data);
    return r;
}

std::optional<std::string> readAll(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    ReadResult r = read(path, maxBytes);
    if (!r.ok())
        return std::nullopt;
    return std::move(r.bytes);
}

bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // mkostemp creates the name with O_EXCL: an existing file or a planted link fails it and a
    // new name is drawn, so nothing outside this write is ever opened.
    std::string tmp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    Fd fd(::mkostemp(tmp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return fail(reason("cannot create a temporary file for", path));
    auto discard = [&](const std::string& why) {
        ::unlink(tmp.c_str());
        return fail(why);
    };
    if (::fchmod(fd.get(), 0644) != 0)
        return discard(reason("cannot set the mode of", tmp));
    if (!writeFully(fd.get(), bytes))
        return discard(reason("cannot write", tmp));
    if (timedSync(fd.get()) != 0)
        return discard(reason("cannot flush", tmp));
    if (!fd.close())
        return discard(reason("cannot close", tmp));
    if (::rename(tmp.c_str(), path.c_str()) != 0)
        return discard(reason("cannot replace", path));
    // The rename itself reaches the disk only with the folder.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        timedSync(dir.get());
    return true;
}

SyncStats threadSyncStats() {
    return syncStats;
}

bool append(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                 0644));
    if (fd.get() < 0 || !writeFully(fd.get(), bytes) || !fd.close()) {
        if (error)
            *error = reason("cannot append to", path);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& file,
                                              std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += std::string(".bad-") + stamp + (n ? "-" + std::to_string(n) : "");
        // A hard link never replaces an existing name, so two processes setting files aside at
        // once keep both; the original name goes only once the copy is safe.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST)
            continue;
        std::error_code ec;
        if ((errno == EPERM || errno == ENOTSUP || errno == EXDEV) &&
            !std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            std::filesystem::rename(file, aside, ec);  // a folder that has no hard links
            if (!ec)
                return aside;
            errno = ec.value();
        }
        break;
    }
    if (error)
        *error = std::strerror(errno);
    return std::nullopt;
}

}  // namespace eng::files
