/*
 * Runs another program and reads its standard output line by line through a pipe. start() forks
 * and keeps the process id and the read end; readLine() collects chunks in a buffer until a line
 * is complete. stop() kills the child and wait() lets it finish; both collect its status and close
 * the pipe, then set the fields to -1 so that a second call does nothing.
 */
#include "tools/shared/child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <utility>

namespace tools {

Child Child::start(const std::vector<std::string>& argv) {
    Child c;
    int fds[2];
    if (argv.empty() || pipe(fds) != 0)
        return c;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return c;
    }
    if (pid == 0) {
        // The child goes with its watcher, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so the first argument must be a path.
        execv(args[0], args.data());
        // Reached only when execv fails; _exit leaves the parent's copied exit handlers and stream
        // buffers alone.
        _exit(127);
    }
    // While the parent held this write end open, reading would not come to an end of file.
    close(fds[1]);
    c.pid_ = pid;
    c.out_ = fds[0];
    return c;
}

Child::Child(Child&& other) noexcept {
    *this = std::move(other);
}

// Swapping hands the old child to the source, whose destructor stops it.
Child& Child::operator=(Child&& other) noexcept {
    std::swap(pid_, other.pid_);
    std::swap(out_, other.out_);
    std::swap(buffer_, other.buffer_);
    return *this;
}

Child::~Child() {
    stop();
}

// The timeout counts for each wait on the pipe, not for the whole line.
Read Child::readLine(std::string& line, int timeoutMs) {
    while (true) {
        const auto end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return Read::Line;
        }
        if (out_ < 0)
            return Read::Ended;
        pollfd p{out_, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs);
        if (ready == 0)
            return Read::Timeout;
        if (ready < 0)
            continue;
        char chunk[1 << 14];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) {
            close(out_);
            out_ = -1;
            continue;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

long Child::residentKilobytes() const {
    if (pid_ <= 0)
        return -1;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

void Child::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (out_ >= 0) {
        close(out_);
        out_ = -1;
    }
}

// Returns the raw waitpid status, to be read with WIFEXITED and its kin, or 0 without a child.
int Child::wait() {
    int status = 0;
    if (pid_ > 0) {
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (out_ >= 0) {
        close(out_);
        out_ = -1;
    }
    return status;
}

}  // namespace tools
