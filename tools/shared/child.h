#pragma once
// A program run as a child process whose standard output is read line by line (the soak and
// the balance report watch `striker --trace -` this way).
#include <sys/types.h>

#include <string>
#include <vector>

namespace tools {

enum class Read { Line, Timeout, Ended };

class Child {
  public:
    // Starts argv[0] with the arguments; stderr goes to /dev/null.
    static Child start(const std::vector<std::string>& argv);
    Child() = default;
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    bool running() const { return pid_ > 0; }
    // The next line of output (without its newline), waiting at most `timeoutMs`.
    Read readLine(std::string& line, int timeoutMs);
    // Resident memory of the process in kilobytes, -1 when unknown.
    long residentKilobytes() const;
    // Ends the process (SIGKILL) and reaps it.
    void stop();
    // Waits for the process to end; its wait status.
    int wait();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

}  // namespace tools
